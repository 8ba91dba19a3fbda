# AddressSanitizer and UndefinedBehaviorSanitizer for every target, when asked for.
if(NOT CONSULT_SANITIZE)
  return()
endif()
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# AddressSanitizer and UndefinedBehaviorSanitizer for every target, when asked for.
if(NOT CONSULT_SANITIZE)
  return()
endif()
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# A Debug build under the sanitizers optimises a little, as AddressSanitizer's own guide advises:
# the tools walk every answer path under the checks, several times slower at -O0. The tests'
# own code stays at -O0 (tests/CMakeLists.txt).
add_compile_options($<$<CONFIG:Debug>:-O1>)

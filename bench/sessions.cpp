// Running the long sessions key by key and taking their figures.
#include "sessions.hpp"

#include "baseline_screen.hpp"
#include "programs_under_test.hpp"
#include "terminal_check.hpp"

namespace bench {

namespace {

// The least number of timed keys per program; the answer paths are run again until there are.
constexpr std::size_t min_timed_keys = 200;
// The number of timings in the echo run. The characters typed come from
// baseline_screen::echo_keys, a separate name.
constexpr std::size_t echo_keys = 400;

std::size_t keys_of(const std::vector<consult::consultation_record>& paths) {
  std::size_t keys = 0;
  for (const auto& p : paths)
    keys += p.keys.size() + 1;  // and the answer to another consult
  return keys;
}

// Types the key `index` of the script and waits for what it brings: the next picture, or the
// end of the program after the last key. False, with `result.problem` set, when it did not come.
bool answer_key(pty_run& pty, const consult_script& script, std::size_t index,
                traffic_count& traffic, private_peak& memory, program_result& result) {
  const scripted_key& key = script.keys[index];
  const char typed = static_cast<char>(key.key);
  const clock::time_point pressed = pty.type({&typed, 1});
  // The last key brings no picture, so its exit is awaited and no latency is recorded. A normal
  // end also returns false, but leaves `problem` empty: the caller's loop stops either way, and
  // only `problem` tells success from failure. Peak resident memory is known only from this
  // ending.
  if (key.role == key_role::end) {
    const pty_run::ending end = pty.wait_for_end(screen_timeout);
    if (!end.ended) {
      result.problem = "the program did not end after the last key";
      return false;
    }
    traffic.end(end.bytes);
    result.max_rss_kib = end.max_rss_kib;
    return false;
  }
  const expected_screen wanted = expected_from(script.settled_after(key));
  const pty_run::update u = wait_for(pty, wanted, screen_timeout);
  if (!u.complete) {
    result.problem = "key " + std::to_string(index) + " ('" + std::string(1, typed) +
                     "') of consultation " + std::to_string(key.consultation) +
                     ": the screen did not come as the console presented it\n" +
                     difference(pty.terminal(), wanted);
    return false;
  }
  // The time runs from the moment type() returned to when the screen settled. A key whose screen
  // never came has returned above and leaves no timing.
  result.latency.add(key.role, milliseconds(u.settled - pressed));
  traffic.key(key, u.bytes);
  // Sampled once the screen has come, before the next key, so that it adds to no timing.
  memory.sample(pty.program());
  return true;
}

}  // namespace

std::vector<consult::consultation_record> paths_for_run(
    const std::vector<consult::consultation_record>& all, std::size_t limit) {
  std::vector<consult::consultation_record> chosen;
  if (limit == 0 || all.size() <= limit) {
    chosen = all;
  } else {
    // Multiplying before dividing spreads the picks over the whole list: 10 paths with a limit of
    // 4 give indices 0, 2, 5 and 7. As the list is longer than the limit here, no index repeats.
    for (std::size_t i = 0; i < limit; ++i)
      chosen.push_back(all[i * all.size() / limit]);
  }
  // Repeats are appended from this copy, since inserting a vector's own range into itself is not
  // allowed. With 90 keys a pass, the total goes 90, 180, 270, so the paths are run three times.
  const std::vector<consult::consultation_record> once = chosen;
  for (std::size_t keys = keys_of(once); keys < min_timed_keys; keys += keys_of(once))
    chosen.insert(chosen.end(), once.begin(), once.end());
  return chosen;
}

program_result run_scripted_session(const std::string& name, const command& what,
                                    const consult_script& script) {
  program_result result;
  result.name = name;
  result.consultations = script.consultations;
  pty_run pty{std::string(launcher_binary()), what};
  const expected_screen first = expected_from(script.first_screen());
  const pty_run::update intro = wait_for(pty, first, first_screen_timeout);
  // An early return leaves the figures at their defaults, private_kib at -1 among them.
  if (!intro.complete) {
    result.problem = "the introduction screen did not come\n" + difference(pty.terminal(), first);
    return result;
  }
  traffic_count traffic(script);
  traffic.introduction(intro.bytes);
  private_peak memory;
  memory.sample(pty.program());
  for (std::size_t i = 0; i < script.keys.size(); ++i)
    if (!answer_key(pty, script, i, traffic, memory, result))
      break;
  // Reached after a failed key as well, so a result with `problem` set can carry partial traffic
  // and latencies.
  result.traffic = traffic.table();
  result.private_kib = memory.kib();
  return result;
}

echo_result run_echo_session(std::string_view binary) {
  echo_result result;
  pty_run pty{std::string(launcher_binary()), {std::string(binary), {}}};
  // This one picture is kept for the whole run and changed in place, so each wait also checks that
  // the earlier echoes are still there.
  expected_screen wanted = echo_first_screen();
  if (!wait_for(pty, wanted, first_screen_timeout).complete) {
    result.problem = "the baseline's screen did not come\n" + difference(pty.terminal(), wanted);
    return result;
  }
  private_peak memory;
  memory.sample(pty.program());
  for (std::size_t i = 0; i < echo_keys; ++i) {
    const char key = baseline_screen::echo_keys[i % baseline_screen::echo_keys.size()];
    const baseline_screen::position at = baseline_screen::echo_position(i);
    // Cells are stored row by row: with 80 columns, row 2, column 5 is cell 165.
    wanted.cells[static_cast<std::size_t>(at.row * baseline_screen::columns + at.column)] =
        static_cast<char32_t>(key);
    // After echo i the cursor must stand where echo i + 1 will go, so a position is needed even
    // beyond the last key typed.
    const baseline_screen::position next = baseline_screen::echo_position(i + 1);
    wanted.cursor = consult::screen_position{next.row, next.column};
    // The expected picture is complete before the key is typed, which keeps its preparation out of
    // the timing.
    const clock::time_point pressed = pty.type({&key, 1});
    const pty_run::update u = wait_for(pty, wanted, screen_timeout);
    if (!u.complete) {
      result.problem = "the baseline's echo " + std::to_string(i) + " did not come\n" +
                       difference(pty.terminal(), wanted);
      return result;
    }
    result.key_ms.push_back(milliseconds(u.settled - pressed));
    memory.sample(pty.program());
  }
  result.private_kib = memory.kib();
  pty.type({&baseline_screen::quit_key, 1});
  const pty_run::ending end = pty.wait_for_end(screen_timeout);
  // The timings already taken stay in the result even when the program does not end.
  if (!end.ended)
    result.problem = "the baseline did not end";
  result.max_rss_kib = end.max_rss_kib;
  return result;
}

}  // namespace bench

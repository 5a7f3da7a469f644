#pragma once
// A round's key: the master's last win numbers (newest first) as they were
// when the station registered in the round. Against the master's list at a
// restart it tells how many numbers the master drew since, so a round is
// never taken for a later one that the master gave the same game id.
#include <string>
#include <vector>

namespace roundkey {

// The newest numbers kept; more tell nothing a restart needs.
constexpr size_t kLength = 20;

// "17,5,3": the newest kLength numbers.
std::string Text(const std::vector<int>& history);
// False for a text that is not a list of numbers.
bool Parse(const std::string& text, std::vector<int>& history);
// The numbers the master drew since its list was `then`, judged from its list
// `now` (both newest first, either cut at the master's own length): -1 when no
// count fits both lists, or more than one does.
int DrawsSince(std::vector<int> then, std::vector<int> now);

} // namespace roundkey

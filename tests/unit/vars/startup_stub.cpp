// Temporary: KONSOL's date texts until its start routine is in the screen library.
#include "platform/machine.h"
#include "screen/numbers.h"
#include "screen/startup.h"

namespace screen {
namespace {
std::string shortDate, longDate;
std::int16_t year = 0;
}  // namespace
// A weak definition gives way to an ordinary one at link time, so these bodies can be linked
// beside a library that has its own without a duplicate symbol.
__attribute__((weak)) void ResetStartup() { year = 0; }
__attribute__((weak)) void RegisterKonsol() {}
__attribute__((weak)) void StartModules(std::string_view, std::string_view) {
  const platform::DateTime t = platform::Now();
  // Four digits let substr(2) drop the century: 5 March 1999 gives 05.03.99 and 05.03.1999.
  const std::string y = ZeroPad(t.year, 4);
  shortDate = ZeroPad(t.day, 2) + "." + ZeroPad(t.month, 2) + "." + y.substr(2);
  longDate = ZeroPad(t.day, 2) + "." + ZeroPad(t.month, 2) + "." + y;
  year = static_cast<std::int16_t>(t.year);
}
__attribute__((weak)) std::string DateShort() { return shortDate; }
__attribute__((weak)) std::string DateLong() { return longDate; }
__attribute__((weak)) std::int16_t CurrentYear() { return year; }
}  // namespace screen

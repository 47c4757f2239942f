// Template error codes without a message of their own are reported by WERTE's messages of
// program functions.
#include <gtest/gtest.h>

#include <string>

#include "window_fixture.h"

using namespace harness;

namespace {
std::string Screen() {
  std::string all;
  for (int r = 0; r < 25; ++r) all += Row(r);
  return all;
}
}  // namespace

TEST(ShowError, CodesWithoutAMessageGoToTheProgramFunctionMessages) {
  struct Case {
    std::int16_t code;
    std::string line;
  };
  const Case cases[] = {
      {-209, "Fehler Nr. -209ist aufgetreten!"},
      {-217, "Fehler Nr. -217ist aufgetreten!"},
      {-5, "Dateiende erreicht."},
  };
  for (const Case& c : cases) {
    templates::TemplateWindow& w = fixture::Fresh();
    w.SetTemplateError(c.code, "x");
    EXPECT_THROW(w.ShowError(), platform::ScriptExhausted);  // waits for its key
    const std::string shown = Screen();
    EXPECT_NE(shown.find("Fehlermeldung:"), std::string::npos) << c.code;
    EXPECT_NE(shown.find(c.line), std::string::npos) << c.code;
    EXPECT_EQ(shown.find("Maskengenerator"), std::string::npos) << c.code;
    EXPECT_EQ(w.Status, c.code);
  }
}

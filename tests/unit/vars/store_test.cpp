/*
 * Checks the variable store from type text to stored value: decoding of descriptors, the slot
 * table, the value pool and the calls that end the program. Most tests start WERTE on a fixed
 * date, which puts datum and heute in slots 1 and 2, so a test's own variables begin at slot 3.
 * Table, pool and screen are shared state that outlives a call, hence the fresh start in each test
 * that declares variables. Fatal cases go through ExpectFatal, which reads the outcome from the
 * screen, the key queue and the thrown end of program.
 */
#include "vars/store.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/harness.h"
#include "vars/werte.h"
#include "werte_fixture.h"

using namespace harness;
using namespace vars;

namespace {

struct Decoded {
  const char* typeText;
  int code, size, digits, decimals, dim;
};

// A fatal case: the message on the bottom line, a key awaited, the end with code 0.
void ExpectFatal(const std::function<void()>& call, const std::string& message) {
  // The bottom line is blanked first, so that a message left by an earlier case cannot satisfy the
  // comparison below.
  screen::WriteAt(24, 0, std::string(80, ' '));
  Keys("x");
  try {
    call();
    ADD_FAILURE() << "no end of program for " << message;
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
  // The whole row is compared, so nothing may follow the message. A message must have at most 80
  // characters, or the unsigned subtraction wraps.
  EXPECT_EQ(Row(24), message + std::string(80 - message.size(), ' '));
  // An empty queue shows that the call took the key before it ended the program.
  EXPECT_EQ(Terminal().KeysLeft(), 0u) << message;
}

}  // namespace

TEST(Descriptors, TypeTextsDecodeToTypeSizeAndDimension) {
  // Without brackets the dimension is 1, and empty brackets give 0. With decimals the size grows:
  // B5:2 takes 5 + 2 + 1 = 8 and K5:2 one more, 9. Numbers outside the known forms still decode:
  // T7 comes out like T3 and Z9 gets size 5.
  const Decoded cases[] = {
      {"L[10]", kTypeLogical, 1, 0, 0, 10}, {"l[2]", kTypeLogical, 1, 0, 0, 2},
      {"T3]", kTypeDate, 8, 3, 0, 1},       {"T4]", kTypeDate, 10, 4, 0, 1},
      {"T1", kTypeDate, 2, 1, 0, 1},        {"T2", kTypeDate, 5, 2, 0, 1},
      {"T7", kTypeDate, 8, 3, 0, 1},        {"Z1", kTypeTime, 2, 1, 0, 1},
      {"Z3", kTypeTime, 8, 3, 0, 1},        {"Z9", kTypeTime, 5, 2, 0, 1},
      {"D1", kTypeAmount1, 9, 0, 0, 1},     {"D3", kTypeAmount3, 11, 0, 0, 1},
      {"D4", kTypeAmount4, 11, 0, 0, 1},    {"D5", kTypeAmount2, 9, 0, 0, 1},
      {"B5", kTypeDecimal, 5, 5, 0, 1},     {"B5:2", kTypeDecimal, 8, 5, 2, 1},
      {"K5:2", kTypeSigned, 9, 5, 2, 1},    {"S12[3]", kTypeText, 12, 0, 0, 3},
      {"N4", kTypeWhole, 4, 0, 0, 1},       {"H", kTypeCharCode, 3, 0, 0, 1},
      {"G", kTypeCheckNumber, 11, 0, 0, 1}, {"S8[]", kTypeText, 8, 0, 0, 0},
  };
  for (const Decoded& c : cases) {
    TypedVariable entry{"v"};
    GETVARDAT(c.typeText, entry);
    EXPECT_EQ(entry.Name, "v");
    EXPECT_EQ(entry.TypeCode, c.code) << c.typeText;
    EXPECT_EQ(entry.Size, c.size) << c.typeText;
    EXPECT_EQ(entry.Digits, c.digits) << c.typeText;
    EXPECT_EQ(entry.Decimals, c.decimals) << c.typeText;
    EXPECT_EQ(entry.Dim, c.dim) << c.typeText;
    // Total covers all elements: S12[3] gives 36, S8[] gives 0.
    EXPECT_EQ(entry.Total, c.dim * c.size) << c.typeText;
    // Decoding leaves the offset at 0; a place in the pool comes with the declaration.
    EXPECT_EQ(entry.Offset, 0) << c.typeText;
  }
}

TEST(Descriptors, StartDeclaresDateVariablesAndApplicationFollows) {
  vars_test::StartWerteOn(1999, 3, 5);
  EXPECT_EQ(FindVariable("datum"), 1);
  EXPECT_EQ(FindVariable("heute"), 2);
  EXPECT_EQ(V_GET("datum", 1), "05.03.99");
  EXPECT_EQ(V_GET("heute", 0), "05.03.1999");
  DeclareVariables("edit_l|L[10]");
  const TypedVariable edit = GetDescriptor("edit_l");
  EXPECT_EQ(FindVariable("edit_l"), 3);
  // Offsets count from 1. The two dates take 8 + 10 bytes, places 1 to 18, so edit_l starts at 19
  // and its ten bytes put the next variable at 29.
  EXPECT_EQ(edit.Offset, 19);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(V_GET("edit_l", i), " ");
  DeclareVariables("next|S2");
  EXPECT_EQ(GetDescriptor("next").Offset, 29);
}

TEST(Descriptors, ListEndsAtEmptyItemAndSkipsItemsWithoutBar) {
  vars_test::StartWerteOn(1999);
  DeclareVariables("a|S2,b|N3");
  EXPECT_EQ(FindVariable("a"), 3);
  EXPECT_EQ(FindVariable("b"), 4);
  // The empty item between the commas ends the list: c gets slot 5 and d is not declared.
  DeclareVariables("c|L,,d|L");
  EXPECT_NE(FindVariable("c"), 0);
  EXPECT_EQ(FindVariable("d"), 0);
  // An item without a bar takes no slot, so e follows c directly in slot 6.
  DeclareVariables("plain,e|L,");
  EXPECT_EQ(FindVariable("e"), 6);
  EXPECT_EQ(FindFreeSlot(), 7);
}

// Positions count from 1: after "ab," the next item starts at 4. Zero marks the end of the list,
// and a call with zero or with a position past the text returns an empty item and zero again.
TEST(Descriptors, NextListItemMovesPastSeparatorAndEndsWithZero) {
  int position = 1;
  EXPECT_EQ(NextListItem("ab,cd", ',', position), "ab");
  EXPECT_EQ(position, 4);
  EXPECT_EQ(NextListItem("ab,cd", ',', position), "cd");
  EXPECT_EQ(position, 0);
  EXPECT_EQ(NextListItem("ab,cd", ',', position), "");
  EXPECT_EQ(position, 0);
  position = 1;
  EXPECT_EQ(NextListItem("ab,", ',', position), "ab");
  EXPECT_EQ(position, 0);
  position = 9;
  EXPECT_EQ(NextListItem("ab", ',', position), "");
  EXPECT_EQ(position, 0);
}

TEST(Descriptors, NamesAreCaseSensitiveAndTwiceDeclaredFindsFirst) {
  vars_test::StartWerteOn(1999);
  // Both declarations take a slot, 3 and 4. The search returns the lower one, so the second stays
  // reachable by its number alone.
  DeclareVariables("edit_l|L[10],edit_l|S4");
  EXPECT_EQ(FindVariable("Edit_l"), 0);
  EXPECT_EQ(FindVariable("EDIT_L"), 0);
  EXPECT_EQ(FindVariable("undeclared"), 0);
  EXPECT_EQ(FindVariable("edit_l"), 3);
  EXPECT_EQ(VariableAt(4).Size, 4);
}

TEST(Descriptors, LongNameIsStoredCutAndStillFound) {
  vars_test::StartWerteOn(1999);
  const std::string name = "abcdefghijklmnopqrstuvwxyz";
  // The name has 26 characters and 20 are stored. Lookups with the full name must be cut the same
  // way, or they would miss the entry.
  DeclareVariables(name + "|L");
  EXPECT_EQ(VariableAt(3).Name, name.substr(0, 20));
  V_SET(name, 1, "j");
  EXPECT_TRUE(GetLogical(name, 1));
}

// Indexes below 1, here 0 and -4, address element 1. Logical values are stored as "X" or a blank:
// "n" reads back as a blank and "y" as "X".
TEST(Elements, IndexZeroAndOneAddressTheFirstElement) {
  vars_test::StartWerteOn(1999);
  DeclareVariables("edit_l|L[10],after|S3");
  V_SET("edit_l", 0, "X");
  EXPECT_EQ(V_GET("edit_l", 1), "X");
  EXPECT_TRUE(GetLogical("edit_l", 1));
  V_SET("edit_l", 1, "n");
  EXPECT_EQ(V_GET("edit_l", 0), " ");
  EXPECT_FALSE(GetLogical("edit_l", -4));
  V_SET("edit_l", 10, "y");
  EXPECT_EQ(VD_GET(VariableAt(3), 10), "X");
  EXPECT_EQ(V_GET("edit_l", 9), " ");
  // Element 10 is the last byte before this variable, so a write one place too far would show
  // here.
  EXPECT_EQ(V_GET("after", 1), "   ");
}

TEST(Elements, SetValueIsNormalisedAndCutToSize) {
  vars_test::StartWerteOn(1999);
  DeclareVariables("name|S4[2]");
  V_SET("name", 2, "abcdefg");
  EXPECT_EQ(V_GET("name", 2), "abcd");
  EXPECT_EQ(V_GET("name", 1), "    ");
  V_SET("name", 2, "");
  EXPECT_EQ(V_GET("name", 2), "    ");
}

TEST(Fatal, MessagesOnBottomLineThenEnd) {
  using namespace platform::literals;
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // The number in an index message is the index less one, right-aligned in five places: index 11
  // reads "[   10]".
  const Case cases[] = {
      {[] { V_SET("edit_l", 11, "X"); }, "V_SET: Index out of Range: edit_l[   10]"},
      {[] { V_GET("edit_l", 12); }, "V_GET: Index out of Range: edit_l[   11]"},
      {[] { VD_GET(VariableAt(3), 11); }, "VD_GET: Index out of Range: edit_l[   10]"},
      {[] { V_GET("nix", 1); }, "FIND_DESCNR: Variable nicht gefunden: nix"},
      {[] { V_SET("Edit_l", 1, "X"); }, "FIND_DESCNR: Variable nicht gefunden: Edit_l"},
      {[] { GetLogical("nix", 1); }, "FIND_DESCNR: Variable nicht gefunden: nix"},
      {[] { DeclareVariables("q|Q5[2]"); }, "GETVARDAT: Ungültige Variablendefinition Q5"_cp.str()},
      {[] { DeclareVariables("q|[2]"); }, "GETVARDAT: Ungültige Variablendefinition "_cp.str()},
      // V_SET and V_GET name the variable as given, not as stored (cut to 20).
      {[] {
         DeclareVariables("abcdefghijklmnopqrstuvwxyz|L");
         V_GET("abcdefghijklmnopqrstuvwxyz", 2);
       },
       "V_GET: Index out of Range: abcdefghijklmnopqrstuvwxyz[    1]"},
  };
  for (const Case& c : cases) {
    // Every case starts afresh, so edit_l is in slot 3 when a lambda asks for VariableAt(3).
    vars_test::StartWerteOn(1999);
    DeclareVariables("edit_l|L[10]");
    ExpectFatal(c.call, c.message);
  }
}

TEST(Fatal, FullTableRefusesWithoutOverwriting) {
  vars_test::StartWerteOn(1999);
  // Slots 1 and 2 hold the dates, so counting from 3 fills the table exactly.
  for (int i = 3; i <= kTableEntries; ++i) DeclareVariable("v" + std::to_string(i), "L");
  EXPECT_EQ(FindFreeSlot(), -1);
  V_SET("v300", 1, "X");
  ExpectFatal([] { DeclareVariable("extra", "S5"); }, "DeclareVariable: Variablentabelle voll: extra");
  EXPECT_EQ(FindVariable("extra"), 0);
  EXPECT_EQ(VariableAt(300).Name, "v300");
  EXPECT_EQ(V_GET("v300", 1), "X");
  EXPECT_EQ(V_GET("heute", 1), "05.03.1999");
}

TEST(Fatal, FullPoolAndOversizedDeclarationsRefusedWithoutDamage) {
  vars_test::StartWerteOn(1999);
  // The dates use 18 bytes, and 18 + 29982 = 30000 fills the pool.
  DeclareVariables("big|S29982");  // the pool's last byte
  V_SET("big", 1, std::string(29982, 'b'));
  ExpectFatal([] { DeclareVariables("one|L"); }, "AllocateVariable: Wertespeicher voll: one");
  EXPECT_EQ(FindVariable("one"), 0);
  // The refused declaration must leave its slot free: big is in 3, so 4 is next.
  EXPECT_EQ(FindFreeSlot(), 4);
  EXPECT_EQ(V_GET("big", 1), std::string(29982, 'b'));
  // Sizes that wrap 16 bits or point backwards would address outside the pool.
  using namespace platform::literals;
  // 1000 * 40 = 40000 exceeds 32767 and would be -25536 in 16 bits.
  ExpectFatal([] { DeclareVariables("huge|S1000[40]"); },
              "GETVARDAT: Ungültige Variablendefinition S1000"_cp.str());
  ExpectFatal([] { DeclareVariables("neg|S-5"); }, "GETVARDAT: Ungültige Variablendefinition S-5"_cp.str());
  ExpectFatal([] { DeclareVariables("neg|L[-2]"); }, "GETVARDAT: Ungültige Variablendefinition L"_cp.str());
  // The dimension 0 makes the total 0, so the size itself has to be checked: 30000 + 30000 is
  // already beyond 16 bits.
  ExpectFatal([] { DeclareVariables("wide|B30000:30000[0]"); },
              "GETVARDAT: Ungültige Variablendefinition B30000:30000"_cp.str());
  EXPECT_EQ(FindFreeSlot(), 4);
}

TEST(Fatal, DeclarationBeforeStartIsRefused) {
  Boot();
  ResetWerte();
  // Without StartWerte there is no room in the pool, so even ten bytes are refused with the
  // message for a full pool.
  ExpectFatal([] { DeclareVariables("edit_l|L[10]"); }, "AllocateVariable: Wertespeicher voll: edit_l");
}

TEST(Start, TooLittleMemoryStopsWithReport) {
  Boot();
  ResetWerte();
  // One byte less than the 30000 the pool needs.
  platform::TheMachine().largestFreeBlock = 29999;
  Keys("x");
  EXPECT_THROW(StartWerte(), platform::ProgramEnd);
  const std::string first = "Fehler beim Initialisieren der Speicherverwaltung: OUT OF MEMORY";
  EXPECT_EQ(Text(0, 0, static_cast<int>(first.size()) + 1), first + " ");
  EXPECT_EQ(Text(1, 0, 19), "Programm gestoppt! ");
  EXPECT_EQ(screen::Konsol().CursorRow, 3);
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
  EXPECT_EQ(FindVariable("datum"), 0);
}

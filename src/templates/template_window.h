// VORLAGE2: template windows, framed and centred blocks of text lines with colour codes and
// inline fields bound to typed variables, and the one window every dialog uses.
// TemplateWindow is defined in template_window.cpp, with its line parser in template_parse.cpp,
// its field editing in inline_fields.cpp and its error report in template_errors.cpp; the
// module's one window and start routine are in vorlage2.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace templates {

inline constexpr std::string_view kVorlage2Version = "VORLAGE2  Version 2.30 vom 04.01.1999";

// Template error codes, recorded in Status.
inline constexpr std::int16_t kTooManyLines = -200;
inline constexpr std::int16_t kTooManyFields = -201;
inline constexpr std::int16_t kBadSequence = -202;
inline constexpr std::int16_t kBadColour = -203;
inline constexpr std::int16_t kBadEditColour = -204;
inline constexpr std::int16_t kUnknownVariable = -205;
inline constexpr std::int16_t kBadIndex = -206;
inline constexpr std::int16_t kIndexOutOfRange = -207;
inline constexpr std::int16_t kBadWidth = -208;
inline constexpr std::int16_t kTooWide = -210;
inline constexpr std::int16_t kTooHigh = -211;
inline constexpr std::int16_t kBadFieldNumber = -212;
inline constexpr std::int16_t kNotEditable = -213;
inline constexpr std::int16_t kNoEditableField = -214;
// Known to ShowError; no operation of the module records them.
inline constexpr std::int16_t kFileNotFound = -215;
inline constexpr std::int16_t kReadError = -216;

inline constexpr int kLineCapacity = 120;
inline constexpr int kErrorTextCapacity = 30;

// One text line; a colour code in Text is ESC followed by the slot number as a character.
struct TemplateLine {
  std::string Text;
  std::int16_t VisibleLength = 0;
  std::int16_t Colour = 0;
};

struct TemplateField {
  std::uint8_t Editable = 0;
  std::int16_t VarNo = 0;
  std::int16_t Index = 0;   // as written; 0 when the reference has none
  std::int16_t Width = 0;   // 0: the element's full text
  std::int16_t Column = 0;  // 1-based within the visible text of its line
  std::int16_t Row = 0;     // line number, 0 = title
  std::int16_t Colour1 = 0, Colour2 = 0, Colour3 = 0;
};

class TemplateWindow {
 public:
  TemplateWindow() = default;
  virtual ~TemplateWindow() = default;
  TemplateWindow(const TemplateWindow&) = delete;
  TemplateWindow& operator=(const TemplateWindow&) = delete;

  std::int16_t Status = 0;  // 0, a template error code, or after EditFields the last exit key
  std::string ErrorText;
  std::int16_t MaxLines = 0;
  std::int16_t MaxFields = 0;
  std::int16_t EditColour1 = 14, EditColour2 = 15, EditColour3 = 9;
  std::int16_t TextColour = 7;
  std::vector<TemplateLine> Lines;  // records 0..MaxLines; 0 is the title
  std::int16_t LineCount = 0;
  std::vector<TemplateField> Fields;  // records 0..MaxFields; 0 never holds a field
  std::int16_t FieldCount = 0;
  std::int16_t CurrentField = 0, NextField = 0;
  std::int16_t RedrawMode = 0;     // after a field edit: 1 the field, 2 all fields, 3 window and fields
  std::int16_t Left = 0, Top = 0;  // 0: centred by layout
  std::int16_t Width = 0;
  bool PgUpEnds = false, PgDnEnds = false;
  bool LaidOut = false;

  // Takes the line and field records; the limits outside 10..25 and 10..200 become 25 and 200.
  void Init(int maxLines, int maxFields);
  void Done();

  void OpenTemplate(int left, int top, std::string_view title);
  void AddLine(std::string_view text);
  void ShowTemplate();
  void DrawAllFields();
  void SetTemplateError(int code, std::string_view detail);

  // The form: edits the editable fields from startField (0: the first editable one) until
  // ESC, CR on the last editable field, or PgUp / PgDn when they are set to end it.
  void EditFields(int startField);

  virtual void EditField();
  virtual void IsExitKey(bool& exitKey);
  virtual void EndEdit();
  virtual void DrawWindow();
  virtual void DrawField(int field);
  virtual void ShowError();

  // Navigation: each sets NextField.
  void NextEditableField();
  void PreviousEditableField();
  void FirstEditableField();
  void LastEditableField();
  void FieldUp();
  void FieldDown();

  void ParseTemplateLine(int line, std::string_view text);
  void LayOutTemplate();

 private:
  void EditLoop();
  void ChooseNextByKey(bool& endLoop);
  void ChooseInRow(int found, int column);
  void Redraw();
  void DrawFrame();
  void CentreTitle();
  // Steps of parsing one control sequence; each leaves Status set on failure.
  void ParseSequence(int line, std::string_view sequence, std::string& result, int& visible);
  void ParseColourChange(std::string_view number, std::string& result);
  void ParseEditColours(std::string_view numbers);
  void ParseField(int line, std::string_view reference, bool editable, int width, std::string& result,
                  int& visible);
};

// Writes a line at (row, column) through the console channel, starting in the colour slot
// given and switching at each colour code.
void DrawTemplateLine(int row, int column, int colour, std::string_view text);

// The module's window, constructed by the start routine.
TemplateWindow& GlobalWindow();
// VORLAGE2's start routine for the module registry.
void StartVorlage2();
// Back to the state the start routine leaves, without touching the exit chain (tests).
void ResetTemplates();

}  // namespace templates

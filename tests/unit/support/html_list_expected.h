// LERNLIST.HTM as its description lays it out, line by line, for the unit and end-to-end
// tests: built from the description, never by the program's writer.
#pragma once

#include <string>
#include <vector>

namespace expected {

inline std::string Line(const std::string& text) { return text + "\r\n"; }

// One table row of cells, each already in its HTML form.
inline std::string Row(const std::vector<std::string>& cells) {
  std::string row = Line("    <tr>");
  for (const std::string& cell : cells) row += Line("        <td><font size=\"4\">" + cell + "</font></td>");
  return row + Line("    </tr>");
}

// The whole list of a set in setFile ("KURS.LRN"): the green header row of labels, then rows.
inline std::string ListFile(const std::string& setFile, const std::vector<std::string>& labels,
                            const std::vector<std::vector<std::string>>& rows) {
  std::string list =
      Line("<html>") + Line("<head>") +
      Line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">") +
      Line("<title>Ravu computer software Memorandeur - Lernstoffliste</title>") + Line("</head>") +
      Line("<body>") +
      Line("<p><font size=\"5\"><b>Ravu computer software Memorandeur (Version 1.20se)</b></font></p>") +
      Line("<p><font size=\"4\"><b>Lernstoffliste Datei " + setFile + "</b></font></p>") + Line("<hr>") +
      Line("<div align=\"left\">") +
      Line("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\">");
  list += Line("    <tr>");
  for (const std::string& label : labels)
    list += Line("        <td bgcolor=\"#00FF00\"><font size=\"4\">" + label + "</font></td>");
  list += Line("    </tr>");
  for (const std::vector<std::string>& cells : rows) list += Row(cells);
  return list + Line("</table>") + Line("</div>") + Line("</body>") + Line("</html>");
}

}  // namespace expected

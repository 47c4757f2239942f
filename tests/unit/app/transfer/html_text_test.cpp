/*
 * Checks, pair by pair, that HtmlToText turns a card's markup into one line of plain text and
 * leaves alone whatever it cannot read as a tag or a reference.
 */
#include "app/transfer/html_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace app;

TEST(HtmlText, TagsGoAndReferencesAreDecoded) {
  // Breaks and block tags leave a space, inline tags nothing. Decoded text is not read as markup
  // again, so an escaped b tag survives as visible characters.
  const std::pair<std::string, std::string> cases[] = {
      {"<b>le</b> chat", "le chat"},
      {"eins<br>zwei<br/>drei<BR />vier", "eins zwei drei vier"},
      {"<div>a</div><div>b</div>", "a b"},
      {"<p>Satz.</p>\n<p>Noch einer.</p>", "Satz. Noch einer."},
      {"&amp; &lt;b&gt; &quot;x&quot; &apos;", "& <b> \"x\" '"},
      {"a&nbsp;&nbsp;b", "a b"},
      {"aujourd&#8217;hui &#x20AC; &#X41;", "aujourd’hui € A"},
      {"cr&egrave;me br&ucirc;l&eacute;e", "crème brûlée"},
      {"&Eacute;cole &Ccedil;a &iquest;Qu&eacute;? se&ntilde;or &AElig;r&oslash; &OElig;uvre",
       "École Ça ¿Qué? señor Ærø Œuvre"},
      {"  viel   Raum\t\n ", "viel Raum"},
      {"<img src=\"x.jpg\">Bild<span style=\"color:red\">rot</span>", "Bildrot"},
      // What is no tag or no known reference stays as it stands.
      {"a < b, 3 > 2", "a < b, 3 > 2"},
      {"&unbekannt; &#0; &#xD800; & allein;", "&unbekannt; &#0; &#xD800; & allein;"},
      {"<!-- Kommentar -->x", "x"},
      {"offen <b", "offen <b"},
  };
  for (const auto& [html, text] : cases) EXPECT_EQ(HtmlToText(html), text) << html;
}

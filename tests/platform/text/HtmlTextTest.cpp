/*
 * Runs small HTML strings through the parser and checks the plain text, the colour spans over it
 * and the colour found at single positions.
 */
#include "platform/text/HtmlText.hpp"

#include <gtest/gtest.h>

namespace trivok {
namespace {

using Span = HtmlText::Span;

TEST(HtmlTextTest, KeepsTheTextColoursItsSpansAndBreaksItsLines) {
    struct Case {
        const char* html;
        const char* plain;
        // Half-open ranges into plain: in "a red b" the word red fills positions 2 to 4, so its
        // span is {2, 5}.
        std::vector<Span> spans;
    };
    // An inner colour splits the outer one into pieces around it, while a font tag without a
    // colour leaves the span whole.
    const Case cases[] = {
        {"plain", "plain", {}},
        {"a <font color='#FF0000'>red</font> b", "a red b", {{2, 5, 0xFF0000}}},
        {"<FONT COLOR=\"#00ff00\">x<font size='3'>y</font></FONT>", "xy", {{0, 2, 0x00FF00}}},
        {"<font color='#111111'>a<font color='#222222'>b</font>c</font>",
         "abc",
         {{0, 1, 0x111111}, {1, 2, 0x222222}, {2, 3, 0x111111}}},
        {"one<br>two<br/>three<br />", "one\ntwo\nthree\n", {}},
        {"<p>first</p><p>second</p>", "first\nsecond", {}},
        {"<b>5 &lt; 6 &amp;&amp; &#1046;&#x416;</b> &bogus; a<b", "5 < 6 && ЖЖ &bogus; a<b", {}},
        {"<font color='#12'>short colour</font>", "short colour", {}},
    };
    for (const Case& c : cases) {
        const HtmlText parsed = HtmlText::parse(c.html);
        EXPECT_EQ(parsed.plain, c.plain) << c.html;
        EXPECT_EQ(parsed.spans, c.spans) << c.html;
    }
    const HtmlText t = HtmlText::parse("a <font color='#FF0000'>red</font>");
    // Position 0 lies before the span {2, 5}, so the fallback comes back.
    EXPECT_EQ(t.colorAt(0, WHITE), WHITE);
    EXPECT_EQ(t.colorAt(3, WHITE), Color(0xFF0000));
}

}  // namespace
}  // namespace trivok

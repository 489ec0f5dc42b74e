/*
 * Checks the JSON parser and its quote function. Tables drive the cases that differ only in data:
 * malformed texts with their expected position, numbers with their exact double, and string
 * literals with their decoded bytes. Separate tests cover what needs a whole document, such as
 * line numbers on values, member order, duplicate names and the nesting limit. Malformed text must
 * raise ParseError, while asking a parsed value for the wrong type raises TypeError.
 */
#include "engine/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "tests/support/case_names.h"

namespace ps::json {
namespace {

struct Malformed {
  const char* text;
  int line;
  int column;
  const char* reason;  // a part of the reason
};

// The reason, then the text with bytes outside printable ASCII as xHH, so UTF-8 cases differ by name.
std::string case_label(const Malformed& c) {
  std::string label = std::string(c.reason) + " in ";
  // Going through unsigned char keeps bytes from 0x80 up positive, so 0xC3 takes the hex branch
  // and prints as C3 without sign extension.
  for (unsigned char ch : std::string_view(c.text)) {
    if (ch >= 0x20 && ch < 0x7f) {
      label += static_cast<char>(ch);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, " x%02X ", ch);
      label += hex;
    }
  }
  return label;
}
void PrintTo(const Malformed& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.text));
}

class MalformedTest : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedTest, ReportsLineColumnAndReason) {
  const Malformed& m = GetParam();
  try {
    parse(m.text);
    // FAIL records the failure and returns from the test, so a text that parses without error
    // cannot pass unnoticed.
    FAIL() << "accepted: " << m.text;
  } catch (const ParseError& e) {
    EXPECT_EQ(e.line, m.line) << e.what();
    EXPECT_EQ(e.column, m.column) << e.what();
    EXPECT_NE(e.reason.find(m.reason), std::string::npos) << e.what();
    // The message must be assembled from the same line, column and reason that the fields hold.
    EXPECT_EQ(std::string(e.what()),
              "line " + std::to_string(m.line) + ", column " + std::to_string(m.column) + ": " + e.reason);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedTest,
    testing::Values(
        Malformed{"", 1, 1, "expected a value, found end of input"},
        Malformed{"  \n\t ", 2, 3, "found end of input"},
        Malformed{"{\n  \"a\": 1,\n}", 3, 1, "trailing comma"}, Malformed{"[1,]", 1, 4, "trailing comma"},
        Malformed{"[1 2]", 1, 4, "expected ',' or ']' after an array element, found '2'"},
        Malformed{"[1", 1, 3, "found end of input"},
        Malformed{"{\"a\" 1}", 1, 6, "expected ':' after member name, found '1'"},
        Malformed{"{\"a\":1 \"b\":2}", 1, 8, "expected ',' or '}'"},
        Malformed{"{a:1}", 1, 2, "expected '\"' to start a member name, found 'a'"},
        Malformed{"{\"a\":}", 1, 6, "expected a value, found '}'"},
        Malformed{"[\n  \"abc", 2, 3, "unterminated string"},
        Malformed{"[\"ab\ncd\"]", 1, 5, "line break before the closing quote"},
        Malformed{"\"a\tb\"", 1, 3, "control character byte 0x09"},
        Malformed{"\"\\x\"", 1, 2, "invalid escape"}, Malformed{"\"\\", 1, 2, "unterminated string"},
        Malformed{"\"\\u12\"", 1, 2, "four hex digits"}, Malformed{"\"\\uD800\"", 1, 2, "unpaired surrogate"},
        Malformed{"\"\\uDC00\"", 1, 2, "unpaired surrogate"},
        Malformed{"\"\\uD800\\u0041\"", 1, 8, "expected a low half"},
        Malformed{"\"\xC3\x28\"", 1, 2, "invalid UTF-8 byte 0xC3"},
        Malformed{"\"\xED\xA0\x80\"", 1, 2, "invalid UTF-8"},      // raw surrogate
        Malformed{"\"\xC0\xAF\"", 1, 2, "invalid UTF-8"},          // overlong
        Malformed{"\"\xF4\x90\x80\x80\"", 1, 2, "invalid UTF-8"},  // above U+10FFFF
        Malformed{"\"\xE2\x82\"", 1, 2, "invalid UTF-8"},          // cut short
        Malformed{"01", 1, 1, "leading zeros"}, Malformed{"[-01]", 1, 2, "leading zeros"},
        Malformed{"1.", 1, 3, "expected a digit after '.'"},
        Malformed{"1.e5", 1, 3, "expected a digit after '.'"},
        Malformed{".5", 1, 1, "expected a value, found '.'"},
        Malformed{"+1", 1, 1, "expected a value, found '+'"}, Malformed{"1e", 1, 3, "exponent"},
        Malformed{"1e+", 1, 4, "exponent"}, Malformed{"-", 1, 2, "expected a digit"},
        Malformed{"NaN", 1, 1, "found 'NaN'"}, Malformed{"[-Infinity]", 1, 3, "found 'Infinity'"},
        Malformed{"1e400", 1, 1, "number out of range"}, Malformed{"-1e400", 1, 1, "number out of range"},
        Malformed{"tru", 1, 1, "found 'tru'"}, Malformed{"truex", 1, 1, "found 'truex'"},
        Malformed{"True", 1, 1, "found 'True'"},
        Malformed{"[1] x", 1, 5, "expected end of document after the value, found 'x'"},
        Malformed{"{} {}", 1, 4, "expected end of document"},
        Malformed{"{\"a\":1,\n\"b\":2,\n\"a\":3}", 3, 1, "duplicate member name \"a\" (first at line 1)"},
        Malformed{"[\"\xC3\xA9\xC3\xA9\", x]", 1, 8, "found 'x'"},  // columns count characters
        Malformed{"[\r\n1,\r\n\t\t?]", 3, 3, "found '?'"},
        Malformed{"[1]\xEF\xBB\xBF", 1, 4, "found byte 0xEF"},  // a mark only at the start
        Malformed{"// note\n{}", 1, 1, "found '/'"}),
    test::CaseNames{});

TEST(JsonParse, EveryValueCarriesTheLineItStartsOn) {
  const Value doc = parse(
      "{\n"
      "  \"name\": \"floor1\",\n"
      "  \"position\": [\n"
      "    1.5, -2,\n"
      "    3e2\n"
      "  ],\n"
      "  \"flags\": {\"active\": true, \"tag\": null}\n"
      "}\n");
  EXPECT_EQ(doc.line(), 1);
  ASSERT_EQ(doc.members().size(), 3u);
  EXPECT_EQ(doc.members()[0].first, "name");
  EXPECT_EQ(doc.members()[0].second.line(), 2);
  const Value& pos = *doc.find("position");
  EXPECT_EQ(pos.line(), 3);
  ASSERT_EQ(pos.items().size(), 3u);
  EXPECT_EQ(pos.items()[0].line(), 4);
  EXPECT_EQ(pos.items()[1].as_number(), -2);
  EXPECT_EQ(pos.items()[2].line(), 5);
  EXPECT_EQ(pos.items()[2].as_number(), 300);
  const Value& flags = *doc.find("flags");
  EXPECT_EQ(flags.line(), 7);
  EXPECT_TRUE(flags.find("active")->as_bool());
  EXPECT_EQ(flags.find("active")->line(), 7);
  EXPECT_TRUE(flags.find("tag")->is_null());
  EXPECT_EQ(flags.find("tag")->line(), 7);
  // An absent member gives a null pointer, whereas "tag" above gives a Value that holds null;
  // callers can tell the two apart.
  EXPECT_EQ(flags.find("missing"), nullptr);
}

TEST(JsonParse, MembersKeepFileOrderAndNestedObjectsMayReuseNames) {
  // The names are out of alphabetical order, so a parser that sorted members would fail. The
  // repeated "id" is allowed because names need to be unique only within one object.
  const Value doc = parse(R"({"z": {"id": 1}, "a": {"id": 2}, "m": []})");
  ASSERT_EQ(doc.members().size(), 3u);
  EXPECT_EQ(doc.members()[0].first, "z");
  EXPECT_EQ(doc.members()[1].first, "a");
  EXPECT_EQ(doc.members()[2].first, "m");
  EXPECT_EQ(doc.find("a")->find("id")->as_number(), 2);
  EXPECT_TRUE(doc.find("m")->items().empty());
}

TEST(JsonParse, DuplicateInLargeObjectReportsTheEarliestDuplicate) {
  std::string text = "{\n";
  for (int i = 0; i < 40; ++i) {
    const int name = i == 30 ? 5 : i == 35 ? 2 : i;  // 30 repeats 5, 35 repeats 2
    text += "\"k" + std::to_string(name) + "\": " + std::to_string(i) + (i < 39 ? ",\n" : "\n");
  }
  text += "}";
  try {
    parse(text);
    FAIL();
  } catch (const ParseError& e) {
    EXPECT_EQ(e.line, 32) << e.what();
    EXPECT_EQ(e.reason, "duplicate member name \"k5\" (first at line 7)");
  }
}

TEST(JsonParse, WrongTypeAccessNamesLineAndTypes) {
  const Value doc = parse("{\n\"n\": 4,\n\"list\": [1]\n}");
  try {
    doc.find("n")->as_string();
    FAIL();
  } catch (const TypeError& e) {
    EXPECT_EQ(e.line, 2);
    EXPECT_STREQ(e.what(), "line 2: expected string, found number");
  }
  // Looking up a name in an array is a type error, not a lookup that finds nothing.
  EXPECT_THROW(doc.find("list")->find("x"), TypeError);
  EXPECT_THROW(doc.find("list")->members(), TypeError);
  EXPECT_THROW(doc.items(), TypeError);
  EXPECT_THROW(doc.as_bool(), TypeError);
  EXPECT_EQ(doc.find("list")->type_name(), "array");
}

TEST(JsonParse, SkipsLeadingByteOrderMark) {
  // The three bytes are the UTF-8 byte order mark. The malformed table holds the opposite case,
  // where the same mark after a value is rejected.
  EXPECT_EQ(parse("\xEF\xBB\xBF[true]").items()[0].as_bool(), true);
}

struct NumberCase {
  const char* text;
  double value;
};

// Signs and points spelled out, so "-0" and "0" name different cases.
std::string case_label(const NumberCase& c) {
  std::string label;
  // Characters without a word of their own are kept, so "-2.5e3" becomes "_minus_2_point_5e3".
  for (std::string_view t = c.text; char ch : t)
    label += ch == '-' ? "_minus_" : ch == '+' ? "_plus_" : ch == '.' ? "_point_" : std::string(1, ch);
  return label;
}
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.text;
}

class NumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTest, ParsesExactly) {
  const Value v = parse(GetParam().text);
  ASSERT_TRUE(v.is_number());
  EXPECT_EQ(v.as_number(), GetParam().value) << GetParam().text;
  // -0.0 == 0.0 is true, so only the sign bit can show that "-0" and "-1e-400" kept their sign.
  EXPECT_EQ(std::signbit(v.as_number()), std::signbit(GetParam().value)) << GetParam().text;
}

// Results must be the nearest double. -9007199254740993 is -(2^53 + 1), which a double cannot
// hold, and the tie rounds to the even neighbour ending in 992. Values too small for a double
// become zero of the same sign, while values too large are errors in the malformed table. The long
// fraction has so many zeros before its 1 that it also becomes 0.0.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberTest,
    testing::Values(NumberCase{"0", 0.0}, NumberCase{"-0", -0.0}, NumberCase{"7", 7}, NumberCase{"-42", -42},
                    NumberCase{"0.1", 0.1}, NumberCase{"1.5", 1.5}, NumberCase{"-2.5e3", -2500},
                    NumberCase{"1E2", 100}, NumberCase{"1e+2", 100}, NumberCase{"25e-1", 2.5},
                    NumberCase{"0.0", 0.0}, NumberCase{"999999999999999", 999999999999999.0},
                    NumberCase{"123456789012345678", 123456789012345678.0},
                    NumberCase{"-9007199254740993", -9007199254740992.0},
                    NumberCase{"1.7976931348623157e308", 1.7976931348623157e308},
                    NumberCase{"5e-324", 5e-324}, NumberCase{"1e-400", 0.0}, NumberCase{"-1e-400", -0.0},
                    NumberCase{"0.00000000000000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000000000000000"
                               "00000000000000000000000000000000000000001",
                               0.0}),
    test::CaseNames{});

struct EscapeCase {
  const char* literal;
  // A std::string, because one case decodes to text with a zero byte inside it.
  std::string decoded;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
  *os << c.literal;
}

class EscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, DecodesAndQuoteRoundTrips) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(parse(c.literal).as_string(), c.decoded);
  EXPECT_EQ(parse(quote(c.decoded)).as_string(), c.decoded);
}

INSTANTIATE_TEST_SUITE_P(Table, EscapeTest,
                         testing::Values(EscapeCase{R"("plain")", "plain"}, EscapeCase{R"("")", ""},
                                         EscapeCase{R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
                                         EscapeCase{R"("a\u0000b")", std::string("a\0b", 3)},
                                         EscapeCase{R"("\u001f\u007f")", "\x1f\x7f"},
                                         EscapeCase{R"("\u00e9t\u00C9")", "\xC3\xA9t\xC3\x89"},
                                         EscapeCase{R"("\u20ac")", "\xE2\x82\xAC"},
                                         EscapeCase{R"("\uffff")", "\xEF\xBF\xBF"},
                                         EscapeCase{R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
                                         EscapeCase{R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
                                         EscapeCase{"\"raw \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
                                                    "raw \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
                                         EscapeCase{R"("long string with an escape at the very end of it\n")",
                                                    "long string with an escape at the very end of it\n"}),
                         test::CaseNames{});

TEST(JsonQuote, EscapesOnlyWhatMustBeEscaped) {
  // The slash and the raw two-byte character pass through untouched; the quote, backslash and
  // control bytes are escaped.
  EXPECT_EQ(quote("a\"b\\c\n\x01/\xC3\xA9"), "\"a\\\"b\\\\c\\n\\u0001/\xC3\xA9\"");
  // The explicit length keeps the zero byte; from a bare literal the string would be empty.
  EXPECT_EQ(quote(std::string("\0", 1)), "\"\\u0000\"");
}

TEST(JsonQuote, InvalidUtf8BecomesReplacementCharacterAndStillParses) {
  // 0xC3 promises a continuation byte but "(" is not one, so only 0xC3 is replaced and "("
  // survives. 0xFF can never occur in UTF-8.
  const std::string q = quote("a\xC3(b\xFF");
  EXPECT_EQ(q, "\"a\xEF\xBF\xBD(b\xEF\xBF\xBD\"");
  EXPECT_EQ(parse(q).as_string(), "a\xEF\xBF\xBD(b\xEF\xBF\xBD");
}

std::string nested(int depth, char open, const std::string& inner, char close) {
  // Parentheses select the count-and-character constructor; braces would build a two-character
  // string. For example, depth 2 with "1" inside gives [[1]].
  return std::string(depth, open) + inner + std::string(depth, close);
}

TEST(JsonParse, NestingUpToTheLimitIsAccepted) {
  EXPECT_NO_THROW(parse(nested(kMaxDepth, '[', "1", ']')));
  std::string objects;
  for (int i = 0; i < kMaxDepth; ++i) objects += "{\"a\":";
  // Objects must reach the same depth as arrays.
  EXPECT_NO_THROW(parse(objects + "1" + std::string(kMaxDepth, '}')));
}

TEST(JsonParse, NestingBeyondTheLimitFailsAtTheOpeningBracket) {
  try {
    parse(nested(kMaxDepth + 1, '[', "", ']'));
    FAIL();
  } catch (const ParseError& e) {
    // The brackets start at column 1, so bracket number kMaxDepth + 1 is the first one refused.
    // The message ties the limit to 256.
    EXPECT_EQ(e.column, kMaxDepth + 1);
    EXPECT_NE(e.reason.find("nesting deeper than 256"), std::string::npos);
  }
  // The depth check has to stop the parser early: one that recursed for each bracket could
  // overflow the stack before reaching the end.
  EXPECT_THROW(parse(std::string(1'000'000, '[')), ParseError);  // must not exhaust the stack
}

}  // namespace
}  // namespace ps::json

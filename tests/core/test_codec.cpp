// GBK / UTF-8 codec and line ends.
#include <gtest/gtest.h>

#include <string>

#include "common/case_printer.h"
#include "io/codec.h"

namespace korvel {
namespace {

using test::PrintTo;

const std::string kTitleUtf8 = "平面刚结构1";
// Holds the bytes that EncodesKnownGbkBytes expects encodeGbk to produce for kTitleUtf8.
// DecodesGbkAndUtf8 reuses them with an ASCII tail and CRLF to show that decoding restores the
// title and leaves the rest as it is.
const std::string kTitleGbk = "\xC6\xBD\xC3\xE6\xB8\xD5\xBD\xE1\xB9\xB9\x31";
// The replacement character in UTF-8. EveryCharacterRoundTrips relies on it being three bytes long
// when it steps over one.
const std::string kReplacement = "\xEF\xBF\xBD";

// Encodes one code point as UTF-8 without checking it, so callers must keep c below 0x110000 and
// skip surrogates. For example, 0x20AC takes the three-byte branch: 0xE0|0x2 = 0xE2,
// 0x80|(0x82&0x3F) = 0x82 and 0x80|(0xAC&0x3F) = 0xAC.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(Codec, EncodesKnownGbkBytes) { EXPECT_EQ(encodeGbk(kTitleUtf8), kTitleGbk); }

TEST(Codec, DecodesGbkAndUtf8) {
    EXPECT_EQ(decodeText(kTitleGbk + ",\"VS-100\"\r\n"), kTitleUtf8 + ",\"VS-100\"\r\n");
    // Input that is already UTF-8 comes back unchanged, so decodeText must tell the two encodings
    // apart by itself.
    EXPECT_EQ(decodeText(kTitleUtf8), kTitleUtf8);
    EXPECT_EQ(decodeText("\xEF\xBB\xBF" + kTitleUtf8), kTitleUtf8) << "byte order mark dropped";
    EXPECT_EQ(decodeText(""), "");
}

struct BadBytesCase {
    const char* name;
    std::string bytes;
    std::string text;
};
class DecodeBadBytes : public testing::TestWithParam<BadBytesCase> {};
TEST_P(DecodeBadBytes, BecomeReplacementCharacters) {
    EXPECT_EQ(decodeText(GetParam().bytes), GetParam().text);
}
// A lone 0xFF, or a lead byte at the very end, becomes one replacement each. A lead byte followed
// by 0x7F becomes one replacement, and the 0x7F is kept as its own character. After a byte order
// mark the input is read as UTF-8, so each bad byte there is replaced on its own, including each
// of the three bytes of an encoded surrogate.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeBadBytes,
    testing::Values(BadBytesCase{"byte_ff_in_gbk",
                                 "\xC6\xBD\xFF"
                                 "a",
                                 "平" + kReplacement + "a"},
                    BadBytesCase{"cut_off_at_end", "\xC6\xBD\xC3", "平" + kReplacement},
                    BadBytesCase{"bad_trail_byte", "\xC6\xBD\xC3\x7F",
                                 "平" + kReplacement + "\x7F"},
                    BadBytesCase{"damaged_utf8_after_bom",
                                 "\xEF\xBB\xBF"
                                 "a\xFF"
                                 "b\xE5",
                                 "a" + kReplacement + "b" + kReplacement},
                    BadBytesCase{"surrogate_after_bom", "\xEF\xBB\xBF\xED\xA0\x80",
                                 kReplacement + kReplacement + kReplacement}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Codec, CharactersOutsideGbkRoundTripThroughGb18030) {
    // Mixes in code points that two-byte GBK cannot hold, among them one from plane 14. encodeGbk
    // must fall back to GB18030 sequences for them, and decodeText must read those back exactly.
    const std::string text =
        "题名" + utf8(0x1F600) + utf8(0x2E81) + utf8(0x20AC) + utf8(0xE0001) + "1";
    const std::string bytes = encodeGbk(text);
    EXPECT_NE(bytes.find("\x94\x39\xFC\x36"), std::string::npos) << "U+1F600 in GB18030 form";
    EXPECT_NE(bytes.find("\xFE\x50"), std::string::npos) << "U+2E81 in GB18030 form";
    EXPECT_EQ(decodeText(bytes), text);
}

// Every character survives a write and a read, except the few private-use
// code points that no GB18030 table maps any more: they come back as U+FFFD.
TEST(Codec, EveryCharacterRoundTrips) {
    // Joins every code point from U+0001 to U+10FFFF except surrogates, so that a single encode
    // and decode covers them all.
    std::string all;
    for (char32_t c = 1; c < 0x110000; ++c) {
        if (c < 0xD800 || c > 0xDFFF) all += utf8(c);
    }
    const std::string back = decodeText(encodeGbk(all));
    std::size_t j = 0, lost = 0;
    // Walks the decoded text in step with the same code points; j is the byte offset where the
    // next expected character should start.
    for (char32_t c = 1; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string expected = utf8(c);
        if (back.compare(j, expected.size(), expected) == 0) {
            j += expected.size();
        } else {
            // A mismatch is allowed only inside the BMP private-use range, and only as one
            // replacement character, which is then skipped by its three bytes.
            ASSERT_TRUE(c >= 0xE000 && c <= 0xF8FF) << "U+" << std::hex << static_cast<unsigned>(c);
            ASSERT_EQ(back.compare(j, 3, kReplacement), 0)
                << "U+" << std::hex << static_cast<unsigned>(c);
            j += 3;
            ++lost;
        }
    }
    // No bytes may remain after the last expected character, and the losses must stay few.
    EXPECT_EQ(j, back.size());
    EXPECT_LT(lost, 64U);
}

TEST(Codec, InvalidUtf8IsNotDroppedSilently) {
    // The literal is split after \xFF because the hex escape would otherwise take in the following
    // b; the bad-byte cases split their literals the same way.
    EXPECT_EQ(decodeText(encodeGbk("a\xFF"
                                   "b")),
              "a" + kReplacement + "b");
}

struct LineEndCase {
    const char* name;
    const char* in;
    const char* crlf;
    const char* lf;
};
class LineEnds : public testing::TestWithParam<LineEndCase> {};
TEST_P(LineEnds, Normalize) {
    EXPECT_EQ(toCrLf(GetParam().in), GetParam().crlf);
    EXPECT_EQ(toLf(GetParam().in), GetParam().lf);
}
// A lone CR and an LF followed by a CR each count as a line end of their own, so lf_cr yields two
// line ends, as does a CR before a CRLF. Text without any line end is returned unchanged by both
// functions.
INSTANTIATE_TEST_SUITE_P(Cases, LineEnds,
                         testing::Values(LineEndCase{"crlf", "a\r\nb\r\n", "a\r\nb\r\n", "a\nb\n"},
                                         LineEndCase{"lf", "a\nb", "a\r\nb", "a\nb"},
                                         LineEndCase{"lone_cr", "a\rb\r", "a\r\nb\r\n", "a\nb\n"},
                                         LineEndCase{"cr_before_crlf", "a\r\r\nb", "a\r\n\r\nb",
                                                     "a\n\nb"},
                                         LineEndCase{"lf_cr", "a\n\rb", "a\r\n\r\nb", "a\n\nb"},
                                         LineEndCase{"none", "abc", "abc", "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel

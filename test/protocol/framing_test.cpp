/*
 * Tests for stream framing: JsonBraceCounter takes bytes in chunks and reports each top-level
 * object as a pair of inclusive start and end positions, counted over everything written since the
 * counter was created, reset, or last trimmed. Depth, quote and escape state carry over between
 * writes, so an object or an escape may be split anywhere across chunks. The removal calls shift
 * the counter's positions down by the bytes dropped from the front, the way
 * CharBuffer::removeStartBytes drops them from its text. A plain byte-at-a-time reference and
 * random chunk splits check that splitting never changes the pairs.
 */
#include "char-buffer.h"
#include "json-brace-counter.h"
#include "msg-to-json-parser.h"
#include "scan-stream.h"

#include <gtest/gtest.h>

#include <random>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Writes each chunk in turn and collects every pair reported.
Pairs frame(JsonBraceCounter& counter, const std::vector<std::string>& chunks)
{
    // Positions in the pairs run over all chunks, not from the start of each chunk.
    Pairs all;
    for (const auto& chunk : chunks)
        for (const auto& p : counter.write(chunk))
            all.push_back(p);
    return all;
}

// One input split into chunks and the pairs it must give, positions counted over the joined text.
struct FramingCase {
    const char* name;
    std::vector<std::string> chunks;
    Pairs expected;
};

// gtest prints a failing parameter by its name instead of dumping its bytes.
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }

class FramingTable : public testing::TestWithParam<FramingCase> {};

TEST_P(FramingTable, ReportsTopLevelObjects)
{
    // A fresh counter for each case, so no state leaks between cases.
    JsonBraceCounter counter;
    EXPECT_EQ(frame(counter, GetParam().chunks), GetParam().expected);
}

// BracesInTwoWrites gives (0, 1) because the second write's brace sits at position 1 of the joined
// text. In ClosingBraceAtDepthZeroIgnored the stray brace at 0 is skipped, and the object runs
// from 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramingTable,
    testing::Values(
        FramingCase{"EmptyObject", {"{}"}, {{0, 1}}},
        FramingCase{"NestedObjectAfterNoise", {"ab{\"k\":{\"x\":1}}"}, {{2, 14}}},
        FramingCase{"BracesInTwoWrites", {"{", "}"}, {{0, 1}}},
        FramingCase{"BraceInsideString", {"{\"a\":\"}\"}"}, {{0, 8}}},
        FramingCase{"ClosingBraceAtDepthZeroIgnored", {"}{}"}, {{1, 2}}},
        // Outside any object only an opening brace counts: quotes there are
        // noise and do not make the braces after them text.
        FramingCase{"LoneQuoteBetweenObjectsIsNoise", {"{}\"{}", "\"{}"}, {{0, 1}, {3, 4}, {6, 7}}},
        FramingCase{"TopLevelStringIsNoise", {"\"a b\"{}"}, {{5, 6}}},
        FramingCase{"QuoteRightAfterObjectInNextChunk", {"{}", "\"{}"}, {{0, 1}, {3, 4}}},
        FramingCase{"CutOffRestOfStringThenObject", {"IFI\"},{\"f\":1}],\"t\":\"S\"}{}"}, {{6, 12}, {23, 24}}},
        FramingCase{"TwoObjectsInOneChunk", {"{\"a\":1}\n{\"b\":2}"}, {{0, 6}, {8, 14}}},
        FramingCase{"SquareBracketsNotFramed", {"[1,2]{}"}, {{5, 6}}},
        // A backslash inside quoted text makes the next byte literal.
        FramingCase{"EscapedQuoteInString", {"{\"a\":\"x\\\"}\"}{}"}, {{0, 11}, {12, 13}}},
        FramingCase{"EscapedBackslashBeforeClosingQuote", {"{\"a\":\"x\\\\\"}{}"}, {{0, 10}, {11, 12}}},
        FramingCase{"EscapeSplitAcrossChunks", {"{\"a\":\"\\", "\"}\"}", "{}"}, {{0, 10}, {11, 12}}},
        FramingCase{"BackslashAndQuoteOutsideObjectsAreNoise", {"\\\"{}\"{}"}, {{2, 3}, {5, 6}}},
        FramingCase{"ObjectOverManyChunks", {"x", "{\"a\"", ":{", "\"b\":\"{\"", "}", "\n", "}"}, {{1, 16}}}),
    [](const testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

TEST(JsonBraceCounter, OneByteChunksGiveSamePairsAsWholeText)
{
    // Starts with a stray closing brace, has an escaped quote and an escaped backslash inside
    // strings, and ends with a quote and an unclosed brace, so exactly two objects close.
    const std::string text = "noise}{\"type\":\"FAIL\",\"failMsg\":\"say \\\"}\\\" \\\\\"}\n{\"k\":{\"n\":[{}]}}\"{";
    JsonBraceCounter whole;
    const Pairs expected = whole.write(text);
    ASSERT_EQ(expected.size(), 2u);

    // Single-byte writes must give the same pairs as one write of the whole text.
    JsonBraceCounter bytes;
    Pairs got;
    for (char c : text)
        for (const auto& p : bytes.write(std::string(1, c)))
            got.push_back(p);
    EXPECT_EQ(got, expected);
}

// The rules one byte at a time, as plainly as they can be written.
Pairs referenceFrame(const std::string& text)
{
    // A quote opens a string only at depth above zero; inside a string a backslash makes the next
    // byte literal; a closing brace at depth zero is ignored; a pair is made when the depth falls
    // back to zero.
    Pairs out;
    int depth = 0, start = -1;
    bool quoted = false, escaped = false;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (quoted) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                quoted = false;
        } else if (c == '"' && depth > 0) {
            quoted = true;
        } else if (c == '{') {
            // Only the outermost opening brace records the start; nested ones just deepen.
            if (depth++ == 0)
                start = i;
        } else if (c == '}' && depth > 0 && --depth == 0) {
            out.emplace_back(start, i);
        }
    }
    return out;
}

TEST(JsonBraceCounter, AgreesWithPlainRulesOnRandomTextAndSplits)
{
    // Only the bytes the rules care about, plus a filler and a newline. The fixed seed makes every
    // failure repeat.
    const std::string alphabet = "{}\"\\a\n";
    std::mt19937 rng(12345);
    for (int round = 0; round < 20000; ++round) {
        // Text lengths run from 0 to 39; a zero length gives no chunks at all.
        std::string text(rng() % 40, ' ');
        for (auto& c : text)
            c = alphabet[rng() % alphabet.size()];
        std::vector<std::string> chunks;
        for (std::size_t at = 0; at < text.size();) {
            // Chunk sizes run from 1 to 8; the last chunk may come out shorter.
            const std::size_t n = 1 + rng() % 8;
            chunks.push_back(text.substr(at, n));
            at += n;
        }
        JsonBraceCounter counter;
        ASSERT_EQ(frame(counter, chunks), referenceFrame(text)) << "text: " << text;
    }
}

// A port opened while the detector streams: the first bytes are the rest of
// a scan result cut anywhere, often inside a string. Whatever the cut, the
// message after it is framed exactly.
TEST(JsonBraceCounter, MessageAfterScanCutAtEveryOffsetIsFramed)
{
    // A scan result of more than 10000 bytes, so cuts land in strings, numbers and nesting of
    // every kind.
    const std::string scan = MsgToJsonParser::toJson(std::make_shared<ScanResultMsg>(benchscan::scans(1).front()));
    const std::string state = "{\"battLvl\":57,\"type\":\"STATE\"}";
    ASSERT_GT(scan.size(), 10000u);
    // The cut also takes the full length, where nothing of the scan remains.
    for (std::size_t cut = 0; cut <= scan.size(); ++cut) {
        JsonBraceCounter counter;
        const std::string text = scan.substr(cut) + "\n" + state;
        const Pairs pairs = counter.write(text);
        // The state object is the last thing written, so its pair must end at the last byte.
        const int stateStart = static_cast<int>(text.size() - state.size());
        ASSERT_FALSE(pairs.empty()) << "cut at " << cut;
        // Only the last pair is checked; remnants of the scan may give other pairs before it, but
        // must never swallow the state object.
        ASSERT_EQ(pairs.back(), std::make_pair(stateStart, static_cast<int>(text.size()) - 1)) << "cut at " << cut;
    }
}

TEST(JsonBraceCounter, ResetStartsCountingAgain)
{
    JsonBraceCounter counter;
    // Leaves the counter inside an open object and inside an open string.
    counter.write("xx{\"open\":\"");
    // After reset the next write is counted from position 0 again.
    counter.reset();
    EXPECT_EQ(counter.write("{}"), (Pairs{{0, 1}}));
}

TEST(JsonBraceCounter, ResetLeavesEscapeState)
{
    JsonBraceCounter counter;
    // Ends inside a string with a backslash still waiting for its byte.
    counter.write("{\"a\":\"\\");
    counter.reset();
    // Had the escape survived, this quote would be literal and the object
    // would never close.
    EXPECT_EQ(counter.write("\"\"{}"), (Pairs{{2, 3}}));
}

TEST(JsonBraceCounter, RemoveStartBytesShiftsOpenObjectAndPositions)
{
    JsonBraceCounter counter;
    // The second object is still open at position 8 when the write ends.
    const Pairs first = counter.write("{\"a\":1}\n{\"b\":");
    ASSERT_EQ(first, (Pairs{{0, 6}}));
    // The pair's 7 bytes, positions 0 to 6, are dropped, so the open object now starts at 1 and
    // "2}" closes it at 7.
    counter.removeByResult(first); // drops "{\"a\":1}"
    EXPECT_EQ(counter.write("2}"), (Pairs{{1, 7}}));

    // Drops all 8 remaining bytes, the finished object included, so the next object is counted
    // from 0.
    counter.removeStartBytes(8);
    EXPECT_EQ(counter.write("{}"), (Pairs{{0, 1}}));
}

TEST(JsonBraceCounter, RemoveByResultWithNoPairsChangesNothing)
{
    JsonBraceCounter counter;
    counter.write("ab{");
    // An empty result shifts nothing: the object opened at 2 closes at 3.
    counter.removeByResult({});
    EXPECT_EQ(counter.write("}"), (Pairs{{2, 3}}));
}

TEST(CharBuffer, JoinsChunksInOrderAndResets)
{
    // Chunks are joined in the order written; size counts bytes, and view and toString give the
    // same text.
    CharBuffer buffer;
    buffer.write(std::string("ab"));
    buffer.write(std::string("cde"));
    EXPECT_EQ(buffer.size(), 5);
    EXPECT_EQ(buffer.toString(), "abcde");
    EXPECT_EQ(buffer.view(), "abcde");

    buffer.reset();
    EXPECT_EQ(buffer.size(), 0);
    EXPECT_EQ(buffer.toString(), "");
}

TEST(CharBuffer, RemoveStartBytesDropsFront)
{
    CharBuffer buffer;
    buffer.write(std::string("ab"));
    buffer.write(std::string("cde"));
    // Dropping 3 bytes crosses the boundary between the two writes.
    buffer.removeStartBytes(3);
    EXPECT_EQ(buffer.size(), 2);
    EXPECT_EQ(buffer.toString(), "de");
    buffer.write(std::string("f"));
    EXPECT_EQ(buffer.toString(), "def");
    // Asking for more bytes than are held empties the buffer; the test expects size 0 and no
    // failure.
    buffer.removeStartBytes(10);
    EXPECT_EQ(buffer.size(), 0);
    EXPECT_EQ(buffer.toString(), "");
}

} // namespace

// Writes the seeds of the settings-block target: for every numeric field of
// the block (and the first and last entry of every numeric array), one edit
// list that stores the smallest value of its type there and one that stores
// the largest, plus edit lists that put fields at the edges of what the
// settings check lets through. Random mutation rarely makes such values
// itself. Run it as make-settings-seeds DIRECTORY; the seeds in the tree
// were made by it.

#include "settings/SettingsBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// One edit: offset, length and bytes, in the target's input format.
struct Edit {
    // Stored in two bytes by writeSeed, so it has to stay below 65536.
    std::size_t offset;
    // From 1 to 8 bytes: the target takes the length byte modulo 8 and adds 1, so a longer value
    // would be read back with the wrong length and shift all that follows.
    std::vector<uint8_t> bytes;
};

// The type of value decides how many bytes are stored, which is why callers spell it out:
// uint8_t{2} writes one byte, int32_t{-92} four. A plain int aimed at a one-byte field would also
// overwrite its neighbours. The bytes are in the order of the machine that runs this.
template <class T>
Edit edit(std::size_t offset, T value) {
    Edit e{offset, std::vector<uint8_t>(sizeof value)};
    std::memcpy(e.bytes.data(), &value, sizeof value);
    return e;
}

// main sets the directory before the first seed is written; writeSeed and main share it and the
// count below.
std::string directory;
int written = 0;

// Puts the edits one after another, without a header or end mark. The int32_t 2 at offset 300
// becomes the bytes 44, 1, 3, 2, 0, 0, 0 on a little-endian machine: offset low and high, length
// less one, value. The target applies edits in order, so a later one wins where two overlap.
void writeSeed(const std::string& name, const std::vector<Edit>& edits) {
    std::vector<uint8_t> out;
    for (const Edit& e : edits) {
        out.push_back(uint8_t(e.offset & 0xFF));
        out.push_back(uint8_t(e.offset >> 8));
        out.push_back(uint8_t(e.bytes.size() - 1));
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    const std::string path = directory + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // fclose belongs to the test because buffered bytes may reach the disk only then, and a full
    // disk shows up there. A failure ends the program, so a bad seed is not passed over silently.
    if (file == nullptr || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    ++written;
}

template <class T>
void extremes(const std::string& name, std::size_t offset) {
    // lowest() rather than min(), which for a floating-point type is the smallest positive value
    // and not the most negative one.
    writeSeed(name + "-least", {edit(offset, std::numeric_limits<T>::lowest())});
    writeSeed(name + "-most", {edit(offset, std::numeric_limits<T>::max())});
}

// A field, or the first and last entry of an array field.
template <class Field>
void field(const std::string& name, std::size_t offset) {
    if constexpr (std::is_array_v<Field>) {
        using Entry = std::remove_extent_t<Field>;
        // For an array of ten int32_t the seeds are name0 at the offset itself and name9 at offset
        // + 36; the entries between get none.
        constexpr std::size_t count = std::extent_v<Field>;
        extremes<Entry>(name + "0", offset);
        extremes<Entry>(name + std::to_string(count - 1), offset + (count - 1) * sizeof(Entry));
    } else {
        extremes<Field>(name, offset);
    }
}

// The member's declaration supplies type, array length and offset, so the seeds follow a change to
// it. The member's name becomes the file name, so a renamed member leaves its old seed files
// behind in the directory.
#define FIELD(member) field<decltype(SettingsBlock::member)>(#member, offsetof(SettingsBlock, member))
#define AT(member) offsetof(SettingsBlock, member)

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-settings-seeds DIRECTORY\n");
        return 2;
    }
    directory = argv[1];
    FIELD(comparisonTypeIndex);
    FIELD(textFormat);
    FIELD(listIsFile);
    FIELD(printerTypeIndex);
    FIELD(printToFileControlCodesIndex);
    FIELD(startHighlightLength);
    FIELD(stopHighlightLength);
    FIELD(beforePrintLength);
    FIELD(afterPrintLength);
    FIELD(linesPerPage);
    FIELD(duplexIndex);
    FIELD(paperCode);
    FIELD(pageWidth);
    FIELD(pageHeight);
    FIELD(pitchValue);
    FIELD(desktopWidth);
    FIELD(desktopHeight);
    FIELD(initialMouseScrollingIndex);
    FIELD(promptFontSize);
    FIELD(resultsFontSize);
    // Members of nested structures have their type written out here, so it has to be kept in step
    // with the declaration by hand; a wrong width would store the wrong number of bytes.
    field<uint8_t>("framePlacement.mode", AT(framePlacement) + offsetof(FramePlacement, mode));
    // Both areas have the same four members, so base selects the area and the member offsets are
    // added to it. The area is part of the name, as in promptArea.minX-least, or the second area
    // would overwrite the seeds of the first.
    for (const char* area : {"promptArea", "resultsArea"}) {
        const std::size_t base = AT(framePlacement) + (std::string(area) == "promptArea"
                                                           ? offsetof(FramePlacement, promptArea)
                                                           : offsetof(FramePlacement, resultsArea));
        field<int32_t>(std::string(area) + ".minX", base + offsetof(PlacementArea, minX));
        field<int32_t>(std::string(area) + ".minY", base + offsetof(PlacementArea, minY));
        field<int32_t>(std::string(area) + ".maxX", base + offsetof(PlacementArea, maxX));
        field<int32_t>(std::string(area) + ".maxY", base + offsetof(PlacementArea, maxY));
    }
    field<int32_t>("lastFramePosition.x", AT(framePlacement) + offsetof(FramePlacement, lastFramePosition));
    // The y value is taken to be the int32_t right after x, hence the 4.
    field<int32_t>("lastFramePosition.y", AT(framePlacement) + offsetof(FramePlacement, lastFramePosition) + 4);
    field<int32_t>("gridColumns", AT(framePlacement) + offsetof(FramePlacement, gridColumns));
    field<int32_t>("gridRows", AT(framePlacement) + offsetof(FramePlacement, gridRows));
    FIELD(colorScheme);
    FIELD(colorAttributes);
    FIELD(expandTabStopsIndex);
    FIELD(lastTabStop);
    FIELD(tabInterval);
    FIELD(tabStopCount);
    FIELD(tabStops);
    FIELD(excludeColumnCount);
    FIELD(excludeColumns);
    FIELD(breakCharacter);
    FIELD(controllingSide);
    FIELD(lineNumbers);
    FIELD(offScreenIndicators);
    FIELD(splitMode);
    FIELD(splitBoundary);
    FIELD(ignoreCapitalizationIndex);
    FIELD(preferLinesIndex);
    FIELD(prefixBouncedLinesIndex);
    FIELD(forceDeepSearchIndex);
    FIELD(reservedValue);
    FIELD(secondPassNeeded);
    FIELD(verifyMatchesIndex);
    FIELD(ignoreBlankLinesIndex);
    FIELD(keywordProcessingIndex);
    FIELD(keywordCount);
    FIELD(keywordOffset);
    FIELD(keywordLength);
    FIELD(keywordAttributes);
    FIELD(replacementOffset);
    FIELD(replacementLength);
    FIELD(replacementSyndrome);
    FIELD(tokenCount);
    FIELD(tokenOffset);
    FIELD(tokenLength);
    FIELD(tokenEntry);
    FIELD(runLength);
    FIELD(tokenAttributes);
    FIELD(tokenSyndrome);
    FIELD(oldFileIdentity);
    FIELD(newFileIdentity);
    FIELD(oldDisplayPosition);
    FIELD(newDisplayPosition);
    FIELD(pointSize);
    FIELD(saveTime);

    // The edges of what the check lets through, each with what makes it
    // take effect.
    const int32_t most = std::numeric_limits<int32_t>::max();
    // excludeColumnCount counts single numbers, two to a pair: 2 here is the one pair 0 and most -
    // 1.
    writeSeed("edge-excluded-columns-to-the-last",
              {edit(AT(expandTabStopsIndex), int32_t{1}), edit(AT(excludeColumnCount), int32_t{2}),
               edit(AT(excludeColumns), int32_t{0}), edit(AT(excludeColumns) + 4, most - 1)});
    // Ten numbers are five pairs. Offset 36 is entry 9, the end of the fifth pair; the entries
    // before it keep their first-run values.
    writeSeed("edge-excluded-columns-five-pairs",
              {edit(AT(expandTabStopsIndex), int32_t{1}), edit(AT(excludeColumnCount), int32_t{10}),
               edit(AT(excludeColumns) + 36, most - 1), edit(AT(comparisonTypeIndex), uint8_t{1})});
    std::vector<Edit> stops{edit(AT(expandTabStopsIndex), int32_t{1}), edit(AT(tabStopCount), int32_t{10}),
                            edit(AT(lastTabStop), int32_t{319}), edit(AT(tabInterval), int32_t{319})};
    // Fills the ten stops with 310, 311 and so on to 319, so that the last equals the lastTabStop
    // stored above.
    for (int32_t i = 0; i < 10; ++i)
        stops.push_back(edit(AT(tabStops) + 4 * std::size_t(i), int32_t{310 + i}));
    writeSeed("edge-tab-stops-at-the-last-column", stops);
    // A boundary is stored together with a split mode: -92 with mode 2 here, 92 with mode 3 in the
    // next seed.
    writeSeed("edge-split-boundary-left", {edit(AT(splitBoundary), int32_t{-92}), edit(AT(splitMode), uint8_t{2})});
    writeSeed("edge-split-boundary-right", {edit(AT(splitBoundary), int32_t{92}), edit(AT(splitMode), uint8_t{3})});
    const std::size_t results = AT(framePlacement) + offsetof(FramePlacement, resultsArea);
    // The offsets 0, 4, 8 and 12 step through the area's four int32_t values, which become -5120,
    // -4864, 6144 and 5632.
    writeSeed("edge-results-area-far-off",
              {edit(results, int32_t{-1024 - 4096}), edit(results + 4, int32_t{-768 - 4096}),
               edit(results + 8, int32_t{2048 + 4096}), edit(results + 12, int32_t{1536 + 4096}),
               edit(AT(framePlacement), uint8_t{0})});
    writeSeed("edge-lines-per-page", {edit(AT(linesPerPage), int32_t{9999}), edit(AT(pitchValue), 30.0f)});
    // Keyword entries count from 1, so the edits skip entry 0: 4 bytes in the int32_t arrays, 2 in
    // the attributes. The keyword takes pool bytes 380 to 383; the uint32_t merely carries its
    // four characters in one edit.
    writeSeed("edge-keyword-at-the-pool-end",
              {edit(AT(keywordProcessingIndex), int32_t{1}), edit(AT(keywordCount), int32_t{1}),
               edit(AT(keywordOffset) + 4, int32_t{380}), edit(AT(keywordLength) + 4, int32_t{4}),
               edit(AT(keywordPool) + 380, uint32_t{0x2041422A}), edit(AT(keywordAttributes) + 2, uint16_t{0x1121})});
    // Reached only when all seeds were written, since writeSeed exits on the first failure.
    std::printf("%d seeds written to %s\n", written, directory.c_str());
    return 0;
}

// The default block against an image built here from the table of defaults,
// by offset and raw bytes, without the block's field names.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/Syndrome.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

namespace {

// Keeps the expected bytes and, beside them, a flag for each offset. The value writers all end in
// byte(), so contents and flags cannot drift apart.
class Image {
public:
    // The 2 goes straight into the bytes, so offset 1344 stays unmarked until defaultImage()
    // writes it again through byte().
    Image() : bytes_(9364, 0), written_(9364, false) { bytes_[1344] = 2; }  // default construction

    // A default value; written_ marks the bytes the defaults write.
    void text(std::size_t offset, const std::string& value) {  // value and its NUL
        // The loop includes i == size(), where c_str() holds the NUL, so an empty value still
        // writes and marks one byte.
        for (std::size_t i = 0; i <= value.size(); ++i) byte(offset + i, static_cast<uint8_t>(value.c_str()[i]));
    }
    void byte(std::size_t offset, uint8_t value) {
        bytes_[offset] = value;
        written_[offset] = true;
    }
    void int16(std::size_t offset, uint16_t value) {
        for (int i = 0; i < 2; ++i) byte(offset + i, static_cast<uint8_t>(value >> (8 * i)));
    }
    void int32(std::size_t offset, uint32_t value) {
        // Low byte first, as a little-endian machine keeps an integer: 0x17701E1F at 1400 becomes
        // 1F 1E 70 17.
        for (int i = 0; i < 4; ++i) byte(offset + i, static_cast<uint8_t>(value >> (8 * i)));
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    bool written(std::size_t offset) const { return written_[offset]; }

private:
    std::vector<uint8_t> bytes_;
    std::vector<bool> written_;
};

// Offsets are plain numbers, so a field that moves in the block shows as a difference instead of
// moving the expectation with it.
Image defaultImage() {
    Image m;
    m.text(0, "\x19 enter old file name below:  or enter $SETUP");
    m.text(260, "\x19 enter new file name below:");
    m.text(520, "PRN");
    m.text(780, "PGM");
    m.byte(788, 2);
    m.text(789, "PGM");
    m.text(799, "129");
    m.text(807, "  5");
    m.text(815, "LASER");
    m.text(828, "YES");
    m.text(841, "14 ^&d0D");
    m.text(891, "\x0E\x1B&d0D");
    // Counts the bytes of the text at 891 without its NUL: 0E 1B & d 0 D makes 6. The text at 841
    // is the typed form, where 14 stands for 0x0E and ^ for 0x1B.
    m.int32(916, 6);
    m.text(920, "15 ^&d@");
    m.text(970, "\x0F\x1B&d@");
    m.int32(996, 5);
    m.text(1000, "^E ^&l0s0o180u2a5.59c0L ^(s0p16.67h-3b4099T ^)s0p16.67h3b4099T");
    // The literal is split before E because E is a hex digit and would be read as part of the
    // escape.
    m.text(1080, "\x1B" "E\x1B&l0s0o180u2a5.59c0L\x1B(s0p16.67h-3b4099T\x1B)s0p16.67h3b4099T");
    m.int32(1144, 59);
    m.text(1148, "12 ^E");
    m.text(1198, "\x0C\x1B" "E");
    m.int32(1216, 3);
    m.int32(1220, 85);
    m.text(1224, "PORTRAIT");
    m.text(1236, "16.67");
    m.text(1244, "LETTER");
    m.text(1252, "NO");
    m.text(1260, "YES");
    m.text(1268, "YES");
    m.text(1276, "OFF");
    m.byte(1288, 2);
    m.int32(1292, 6120);
    m.int32(1296, 7920);
    m.int32(1300, 0x41855C29);  // 16.67
    m.text(1312, "YES");
    m.byte(1324, 1);
    m.text(1325, "NO");
    m.byte(1344, 2);
    m.int32(1400, 0x17701E1F);
    m.text(1404, "NO");
    m.int32(1416, 1);
    m.int32(1420, 1);
    m.text(1428, "EVERY 8");
    m.text(1616, "YES");
    m.byte(1624, '-');
    m.int32(1636, 1);
    m.byte(1640, 3);
    m.text(1652, "NO");
    m.int32(1660, 1);
    m.text(1664, "YES");
    m.text(1672, "()*+-,./:;<=>[]{}\\");
    m.text(1796, "NO");
    m.text(1808, "NO");
    m.int32(1816, 2);
    m.text(1820, "2");
    m.text(1836, "NO");
    m.text(1848, "NO");
    m.text(1860, "NO");
    m.text(5200, "8");
    m.int32(5208, 8);
    m.text(5212, "YES");

    // Defaults of 0, written all the same.
    for (std::size_t offset : {797, 798, 827, 840}) m.byte(offset, 0);
    // The image already holds 0 here; what these calls add is the mark that makes the 0xAB test
    // demand a 0.
    for (std::size_t offset : {1284, 1304, 1308, 1396, 1412, 1424, 1520, 1628, 1632, 1644, 1648,
                               1792, 1804, 1828, 1832, 1844, 1856, 2636, 2640, 2760, 3196, 3316,
                               3560, 3800, 4880, 4884, 9360})
        m.int32(offset, 0);
    for (std::size_t offset = 1348; offset < 1396; offset += 4) m.int32(offset, 0);  // placement
    m.int16(2880, 0);
    for (std::size_t offset : {1524, 1752, 1868, 2940, 4896, 5152}) m.text(offset, "");
    return m;
}

uint32_t checkValueOf(const void* block) {
    return computeSyndrome(static_cast<const char*>(block), 9364);
}

TEST(SettingsDefaults, DefaultConstructionIsZeroButThePlacementMode) {
    const ParameterFile fresh{};
    const auto* bytes = reinterpret_cast<const uint8_t*>(&fresh);
    for (std::size_t i = 0; i < sizeof fresh; ++i)
        ASSERT_EQ(i == 1344 ? 2 : 0, bytes[i]) << "offset " << i;
}

TEST(SettingsDefaults, DefaultBlockEqualsTheIndependentImage) {
    // The reset leaves many bytes alone, so the block is cleared first to match the zeros of the
    // image.
    parameterImage = ParameterFile{};
    resetSettingsToDefaults();
    const std::vector<uint8_t> expected = defaultImage().bytes();
    // parameterImage was filled but settings is read, so the two must share storage, with settings
    // at the start.
    const auto* actual = reinterpret_cast<const uint8_t*>(&settings);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(expected[i], actual[i]) << "first difference at offset " << i;
    EXPECT_EQ(0u, checkValue);
}

// Comparing block and image cannot notice a default changed alike in both; the fixed number can.
TEST(SettingsDefaults, ReferenceCheckValueOfThePureDefaultBlock) {
    EXPECT_EQ(0xA32702A3u, checkValueOf(defaultImage().bytes().data()));
    parameterImage = ParameterFile{};
    resetSettingsToDefaults();
    EXPECT_EQ(0xA32702A3u, checkValueOf(&settings));
}

// Every byte the defaults do not write (the compiled keyword tables, array
// entries past 0, tab stops, excluded columns, display positions, job
// properties, font sizes, padding, the bytes behind the NULs) keeps what the
// block held.
TEST(SettingsDefaults, ResetWritesOnlyTheDefaultedBytes) {
    // No byte of the image is 0xAB, so a default the reset forgets shows up too. The cast keeps
    // compilers from warning about memset on a class with a default initialiser.
    std::memset(static_cast<void*>(&parameterImage), 0xAB, sizeof parameterImage);
    resetSettingsToDefaults();
    const Image image = defaultImage();
    const auto* actual = reinterpret_cast<const uint8_t*>(&settings);
    for (std::size_t i = 0; i < 9364; ++i)
        ASSERT_EQ(image.written(i) ? image.bytes()[i] : 0xAB, actual[i]) << "offset " << i;
    EXPECT_EQ(0u, checkValue);
}

}  // namespace

// The archive, key splits, wave parameters and wave memory. The bytes here are laid out by hand, so that the
// readers and the writers cannot share a mistake.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "formats/table_writers.h"
#include "platform/byte_order.h"
#include "support/test_sound_set.h"
#include "tonedata/base_data_file.h"
#include "tonedata/wave_memory.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr size_t kMiB = 1 << 20;

// The values run from 1 to 251, so a byte that was left at zero stands out. 251 does not divide
// 256, so neighbouring blocks differ and swapped ones are noticed. With the seed, a pattern goes
// on where another stopped: Pattern(n, n) is the second half of Pattern(2 * n).
Bytes Pattern(size_t size, size_t seed = 0) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>((i + seed) % 251 + 1);
    }
    return bytes;
}

// Three groups unless told otherwise, and one entry, whose header row lies at `row`. Each block is stored
// turned by one place.
Bytes ArchiveWith(size_t row, const Bytes& plain, uint8_t groups = 3) {
    // A header of 428 bytes, an unused block of 256 and then the entry, which thus starts at 684.
    // The offset in a header row counts from the end of the header, so it is 256.
    Bytes archive(428 + 256 + plain.size());
    StoreLittle<uint32_t>(archive, 0, 428);
    for (size_t i = 0; i < 256; ++i) {
        // This table tells where each byte of a block is stored. The cast wraps the last value,
        // 256, to 0, so each of the 256 places occurs once, as the reader demands.
        archive[24 + i] = static_cast<uint8_t>(i + 1);
    }
    archive[304] = groups;
    StoreLittle<uint32_t>(archive, row, 256);
    StoreLittle<uint32_t>(archive, row + 4, static_cast<uint32_t>(plain.size()));
    for (size_t i = 0; i < plain.size(); ++i) {
        // `plain` has to be whole blocks of 256 bytes. With 300 of them, byte 299 would go to 256
        // + 44 = 300, one past the end.
        archive[428 + 256 + i / 256 * 256 + (i + 1) % 256] = plain[i];
    }
    return archive;
}

// The loads under test may only report steps. Beginning and ending the progress is left to their
// caller, so either call fails the test.
struct StepCounter final : CLoadProgress {
    void Begin(int) override { ADD_FAILURE(); }
    void End() override { ADD_FAILURE(); }
    void Step() override {
        ++steps;
        afterStep();
    }
    int steps = 0;
    // Lets a test interfere between two pages. It starts as an empty lambda because calling an
    // empty std::function throws.
    std::function<void()> afterStep = [] {};
};

class SoundFiles : public testing::Test {
protected:
    CTestEnvironment m_environment;
    CBaseDataFile m_archive;
    CWaveMemory m_memory;
    StepCounter m_progress;
};

TEST_F(SoundFiles, EachEntryOfUpToFiveGroupsIsFoundByItsHeaderRowAndUnscrambled) {
    // Rows take 8 bytes. The tones and the rhythm sets have one row each, at 288 and 296, so the
    // group given for them does not matter. The other kinds have five rows from 308, 348 and 388,
    // one for each group: key splits of group 2 are at 308 + 2 * 8 = 324.
    const struct {
        size_t row;
        BaseDataKind kind;
        int group;
        uint8_t groups = 3;
    } cases[] = {{288, BaseDataKind::PresetTones, 4},  {296, BaseDataKind::PresetRhythmSets, 0},
                 {324, BaseDataKind::KeySplits, 2},    {356, BaseDataKind::WaveParams, 1},
                 {388, BaseDataKind::WaveMemory, 0},   {340, BaseDataKind::KeySplits, 4, 5},
                 {420, BaseDataKind::WaveMemory, 4, 5}};
    const Bytes plain = Pattern(512);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(m_archive.Open(m_environment.Write("archive", ArchiveWith(c.row, plain, c.groups))));
        EXPECT_EQ(m_archive.GetWaveGroupCount(), c.groups);
        EXPECT_EQ(m_archive.GetEntryOffset(c.kind, c.group), 684u);
        EXPECT_EQ(m_archive.ReadEntry(c.kind, c.group), plain);
    }
}

TEST_F(SoundFiles, PartOfAnEntryIsReadOnlyInWholeBlocksInsideIt) {
    const Bytes plain = Pattern(512);
    ASSERT_TRUE(m_archive.Open(m_environment.Write("archive", ArchiveWith(388, plain))));
    // Gives the bytes read, or none at all when the archive refuses.
    const auto read = [&](uint32_t start, size_t length, int group = 0) {
        Bytes part(length);
        return m_archive.ReadEntry(BaseDataKind::WaveMemory, part, group, start) ? part : Bytes();
    };
    EXPECT_EQ(read(256, 256), Bytes(plain.begin() + 256, plain.end()));
    // Refused in turn: running past the end, a start that wraps round to 0 when 256 is added in 32
    // bits, part of a block, a start between blocks, and a group that does not exist.
    EXPECT_THAT(read(256, 512), IsEmpty());
    EXPECT_THAT(read(0xFFFFFF00, 256), IsEmpty());
    EXPECT_THAT(read(0, 100), IsEmpty());
    EXPECT_THAT(read(1, 256), IsEmpty());
    EXPECT_THAT(read(0, 256, 5), IsEmpty());
    EXPECT_EQ(m_archive.GetEntrySize(static_cast<BaseDataKind>(6)), 0u);
}

TEST_F(SoundFiles, DamagedArchiveIsRefusedWithItsPathAndTheReason) {
    // The group count is little-endian, so 0x80 in byte 307 makes it enormous, or negative if read
    // as signed. A 2 in byte 24 repeats the table's second value, so two bytes would share a
    // place. 288 holds the offset of the tones and 408 the size of group 2's wave memory; both are
    // so large that 32-bit sums wrap round.
    const struct {
        std::function<void(Bytes&)> damage;
        const char* reason;
    } cases[] = {
        {[](Bytes& b) { b.resize(427); }, "too short"},
        {[](Bytes& b) { b.pop_back(); }, "shorter than its header says"},
        {[](Bytes& b) { b[304] = 0; }, "no wave group"},
        {[](Bytes& b) { b[304] = 6; }, "more than 5"},
        {[](Bytes& b) { b[307] = 0x80; }, "more than 5"},
        {[](Bytes& b) { b[24] = 2; }, "header is damaged"},
        {[](Bytes& b) { StoreLittle<uint32_t>(b, 288, 0xFFFFFF00); }, "shorter than its header says"},
        {[](Bytes& b) { StoreLittle<uint32_t>(b, 408, 0xFFFFFF00); }, "shorter than its header says"},
    };
    for (const auto& c : cases) {
        Bytes bytes = ArchiveWith(288, Pattern(512));
        c.damage(bytes);
        const std::string path = m_environment.Write("archive", bytes);
        EXPECT_FALSE(m_archive.Open(path));
        // Open fails silently and leaves it to the caller to report, so a caller can try something
        // else first.
        EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());
        m_archive.ReportFailure();
        EXPECT_THAT(m_environment.TakeErrors(), ElementsAre(AllOf(HasSubstr(path), HasSubstr(c.reason))));
        EXPECT_FALSE(m_archive.ReadEntry(BaseDataKind::PresetTones));
    }
}

// clang-format off
const Bytes kKeySplitImage = {
    0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 36, 0, 0, 0, 28,   0, 0, 0, 64, 0, 0, 0, 16,   0, 0, 0, 80, 0, 0, 0, 24,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   47, 0, 0, 3,   71, 0, 0, 4,   127, 0, 0, 5,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   50, 0, 1, 2,   100, 0, 0, 9,
};
// Big-endian, as the key splits are: a 12-byte header with the count, then 24 bytes for each
// record. 0x04, 0x32 is 1074, the third value of the record below.
const Bytes kWaveParamImage = {
    0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 6, 57, 0, 0, 0,   0x04, 0x32,   0x03, 0xFF,   0x01, 0xB9,
    0, 0, 0x80, 0,   0, 0x10, 0x90, 0x01,   0x01, 0x02, 0x03, 0x04,
};
// clang-format on
constexpr WaveRecord kWaveRecord{6, 57, 1074, 1023, 441, 0x8000, 0x109001, 0x01020304};

TEST_F(SoundFiles, KeysFindTheirZonesWhateverTheDirectorysOffsetsSay) {
    Bytes image = kKeySplitImage;
    // Changes the top byte of two offsets in the directory. The maps are still found, because they
    // lie one after another and their sizes, 28, 16 and 24, tell where each starts.
    image[12] = image[28] = 0xFF;
    CSpfFile maps;
    ASSERT_TRUE(maps.LoadFromFile(m_environment.Write("spf", image)));
    // A zone takes in its top key, so 47 still gives sample 3 and 48 goes on to the next zone.
    // Above the last zone the first one answers: key 110 in map 2, which ends at 100, gives 258.
    // An empty map and a map number out of range give nothing.
    const struct {
        int map, key;
        std::optional<int> sample;
    } cases[] = {{0, 40, 3},  {0, 47, 3},    {0, 48, 4},  {0, 127, 5}, {1, 60, {}},
                 {2, 100, 9}, {2, 110, 258}, {3, 60, {}}, {-1, 60, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(maps.Lookup(c.map, c.key), c.sample) << c.map << ", " << c.key;
    }
    // A table that has been loaded takes no second image, not even the same one.
    EXPECT_FALSE(maps.LoadFromMem(image));
}

TEST_F(SoundFiles, WaveRecordsAreReadOnce) {
    CWpfFile records;
    ASSERT_TRUE(records.LoadFromFile(m_environment.Write("wpf", kWaveParamImage)));
    // This would be a table without records. It must not replace the one already loaded.
    EXPECT_FALSE(records.LoadFromMem(Bytes(12)));
    ASSERT_EQ(records.GetRecordCount(), 1);
    EXPECT_EQ(*records.GetRecord(0), kWaveRecord);
    EXPECT_EQ(records.GetRecord(1), nullptr);
    EXPECT_EQ(records.GetRecord(-1), nullptr);
}

TEST_F(SoundFiles, WritersGiveTheSameBytes) {
    // The empty map in the middle checks that it still gets its directory row and its 16 bytes of
    // map header.
    const KeySplitMap maps[] = {{{47, 3}, {71, 4}, {127, 5}}, {}, {{50, 258}, {100, 9}}};
    EXPECT_EQ(BuildKeySplitImage(maps), kKeySplitImage);
    EXPECT_EQ(BuildWaveParamImage({&kWaveRecord, 1}), kWaveParamImage);
}

TEST_F(SoundFiles, TruncatedOrMangledTablesAreRefusedWhole) {
    CSpfFile maps;
    // Each shorter length is tried, so the cuts fall in the header, the directory, the map headers
    // and the zones.
    for (size_t size = 0; size < kKeySplitImage.size(); ++size) {
        EXPECT_FALSE(maps.LoadFromMem(Bytes(kKeySplitImage.begin(), kKeySplitImage.begin() + size))) << size;
    }
    // Byte 24 holds the size of the middle map. 15 is one less than a map's own header, and
    // 0xFFFFFFFF would wrap round when added to a position in 32 bits.
    for (const uint32_t mapSize : {15u, 0xFFFFFFFFu}) {
        Bytes image = kKeySplitImage;
        StoreBig<uint32_t>(image, 24, mapSize);
        EXPECT_FALSE(maps.LoadFromMem(image));
    }
    EXPECT_EQ(maps.GetMapCount(), 0);

    CWpfFile records;
    for (size_t size = 0; size < kWaveParamImage.size(); ++size) {
        EXPECT_FALSE(records.LoadFromMem(Bytes(kWaveParamImage.begin(), kWaveParamImage.begin() + size)))
            << size;
    }
    EXPECT_EQ(records.GetRecordCount(), 0);
}

TEST_F(SoundFiles, WaveFilesAreJoinedInOrderAndEachMustBeOnePage) {
    // The first page is good and the second bad, so a failure comes after some work has been done,
    // and nothing of it may remain.
    std::vector<std::string> paths = {m_environment.Write("a", Pattern(kMiB)), ""};
    for (const std::string& bad :
         {m_environment.Write("short", Bytes(kMiB - 1)), m_environment.Write("long", Bytes(kMiB + 1)),
          m_environment.PathOf("none")}) {
        paths[1] = bad;
        EXPECT_FALSE(m_memory.LoadFromFiles(paths));
        EXPECT_THAT(m_environment.TakeErrors(), ElementsAre(HasSubstr(bad)));
        EXPECT_EQ(m_memory.GetBytes().data(), nullptr);
    }

    // The seed carries on the first file's pattern, so both pages in the right order equal one
    // pattern of 2 MiB.
    paths[1] = m_environment.Write("b", Pattern(kMiB, kMiB));
    ASSERT_TRUE(m_memory.LoadFromFiles(paths, &m_progress));
    // Memory that is already loaded refuses another load before any page is read: the count of
    // steps stays at 2.
    EXPECT_FALSE(m_memory.LoadFromFiles(paths, &m_progress));
    EXPECT_EQ(m_progress.steps, 2);
    EXPECT_TRUE(std::ranges::equal(m_memory.GetBytes(), Pattern(2 * kMiB)));
}

TEST_F(SoundFiles, WaveMemoryTakesWholePagesOfItsEntry) {
    // Two and a half pages. Only the whole ones are read, but the memory has the full size of the
    // entry.
    Bytes plain = Pattern(5 * kMiB / 2);
    const std::string path = m_environment.Write("archive", ArchiveWith(396, plain));
    ASSERT_TRUE(m_memory.LoadFromArchive(path, 1, &m_progress));
    EXPECT_FALSE(m_memory.LoadFromArchive(path, 1, &m_progress));
    EXPECT_EQ(m_progress.steps, 2);
    // The half page that was not read is expected as zeros, which the pattern itself does not
    // contain.
    std::fill(plain.begin() + 2 * kMiB, plain.end(), 0);
    EXPECT_TRUE(std::ranges::equal(m_memory.GetBytes(), plain));
}

TEST_F(SoundFiles, PageThatCannotBeReadFailsTheLoad) {
    const std::string path = m_environment.Write("archive", ArchiveWith(388, Pattern(2 * kMiB)));
    // Cuts the archive to 1.5 MiB once the first page has been read, so the second, which ends at
    // 684 + 2 MiB, is no longer all there.
    m_progress.afterStep = [&] { std::filesystem::resize_file(path, 3 * kMiB / 2); };
    EXPECT_FALSE(m_memory.LoadFromArchive(path, 0, &m_progress));
    EXPECT_EQ(m_progress.steps, 1);
    // The page that was read in time must go as well, or a caller could play half a memory.
    EXPECT_THAT(m_memory.GetBytes(), IsEmpty());
    EXPECT_THAT(m_environment.TakeErrors(), ElementsAre(AllOf(HasSubstr(path), HasSubstr("too short"))));
}

TEST_F(SoundFiles, WrittenArchiveGivesBackEveryGroup) {
    CTestSoundSet sounds;
    const std::vector<float> click = {0.5f};
    // The wave is added before the map that refers to it, and both before Install, which writes
    // the archive.
    sounds.Group(2).AddMap({{127, sounds.Group(2).AddWave(EncodeOneShotWave(click), {}).value()}});
    sounds.Install(m_environment);
    const std::string path = m_environment.PathOf(CTestSoundSet::kArchiveFile);
    ASSERT_TRUE(m_archive.Open(path));
    ASSERT_EQ(m_archive.GetWaveGroupCount(), 3);

    for (const int group : {0, 2}) {
        CSpfFile maps;
        CWpfFile records;
        CWaveMemory memory;
        ASSERT_TRUE(maps.LoadFromMem(m_archive.ReadEntry(BaseDataKind::KeySplits, group).value()));
        ASSERT_TRUE(records.LoadFromMem(m_archive.ReadEntry(BaseDataKind::WaveParams, group).value()));
        ASSERT_TRUE(memory.LoadFromArchive(path, group));
        // Follows the whole chain of a played key: the last map gives a sample number for key 127,
        // and that number picks the wave record, which has to be the last one added to the group.
        const WaveRecord* last = records.GetRecord(maps.Lookup(maps.GetMapCount() - 1, 127).value());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(*last, sounds.Group(group).GetRecords().back());
        EXPECT_TRUE(std::ranges::equal(memory.GetBytes(), sounds.Group(group).GetMemory()));
    }
}

}  // namespace
}  // namespace tessavilan

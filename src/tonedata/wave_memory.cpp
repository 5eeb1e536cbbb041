/*
 * Fills one block with a wave group's pages, from separate files or from an archive. Both public
 * loaders hand Load a function that reads one page, and Load owns the allocation, the loop and the
 * final handover. The page readers report their own failures, so Load adds no message when one
 * returns false.
 */
#include "tonedata/wave_memory.h"

#include <algorithm>
#include <new>

#include "tonedata/base_data_file.h"
#include "tonedata/sound_file.h"

namespace tessavilan {
namespace {

bool ReadPageFile(const std::string& path, std::span<uint8_t> page) {
    CInputFile file;
    FileError error = file.Open(path);
    if (error == FileError::None && file.GetSize() != page.size()) {
        ReportBadSoundFile(path, "it is not 1,048,576 bytes long");
        return false;
    }
    if (error == FileError::None) {
        error = file.Read(0, page);
    }
    if (error != FileError::None) {
        ReportBadSoundFile(path, DescribeFileError(error));
    }
    return error == FileError::None;
}

}  // namespace

bool CWaveMemory::LoadFromFiles(std::span<const std::string> paths, CLoadProgress* progress) {
    if (m_block) {
        return false;
    }
    // An empty list makes a load of size 0, which succeeds and still counts as loaded.
    return Load(paths.empty() ? "" : paths.front(), uint64_t{kWavePageSize} * paths.size(), progress,
                [&](uint32_t index, std::span<uint8_t> page) { return ReadPageFile(paths[index], page); });
}

bool CWaveMemory::LoadFromArchive(const std::string& archivePath, int group, CLoadProgress* progress) {
    if (m_block) {
        return false;
    }
    CBaseDataFile archive;
    if (!archive.Open(archivePath)) {
        archive.ReportFailure();
        return false;
    }
    if (group < 0 || group >= archive.GetWaveGroupCount()) {
        ReportBadSoundFile(archivePath, "it lacks a wave group");
        return false;
    }
    const auto readPage = [&](uint32_t index, std::span<uint8_t> page) {
        // The product fits in 32 bits, since Load refuses sizes above INT32_MAX before it reads a
        // page.
        const bool read = archive.ReadEntry(BaseDataKind::WaveMemory, page, group, index * kWavePageSize);
        if (!read) {
            archive.ReportFailure();
        }
        return read;
    };
    return Load(archivePath, archive.GetEntrySize(BaseDataKind::WaveMemory, group), progress, readPage);
}

template <class ReadPage>
bool CWaveMemory::Load(const std::string& path, uint64_t size, CLoadProgress* progress, ReadPage readPage) {
    // Sample positions are signed 32-bit numbers in the voices. The block is not cleared first: the pages
    // are about to be written anyway, and there may be hundreds.
    std::unique_ptr<uint8_t[]> block(size <= INT32_MAX ? new (std::nothrow) uint8_t[static_cast<size_t>(size)]
                                                       : nullptr);
    // Null stands for a size that is too large as well as for a failed allocation.
    if (!block) {
        ReportBadSoundFile(path, "there is not enough memory for its waves");
        return false;
    }
    std::span<uint8_t> rest(block.get(), static_cast<size_t>(size));
    for (uint32_t index = 0; rest.size() >= kWavePageSize; ++index) {
        if (!readPage(index, rest.first(kWavePageSize))) {
            return false;
        }
        rest = rest.subspan(kWavePageSize);
        if (progress) {
            progress->Step();
        }
    }
    // An entry of 2.5 MiB has two pages read and its last 524,288 bytes cleared here, as the block
    // came uninitialized.
    std::fill(rest.begin(), rest.end(), uint8_t{0});

    // Handed over only once every page is in; an earlier return frees the block and leaves the
    // object empty.
    m_block = std::move(block);
    m_size = static_cast<size_t>(size);
    return true;
}

}  // namespace tessavilan

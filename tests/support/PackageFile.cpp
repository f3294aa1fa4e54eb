/*
 * Reads a folder's files whole into entries, then writes them one after another into a newly
 * created zip, with a gtest assertion on each minizip call that stops the writing at the first
 * failure.
 */
#include "support/PackageFile.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

namespace package {

namespace fs = std::filesystem;

void write(const fs::path& zip, const std::vector<Entry>& entries)
{
    zipFile out = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(out, nullptr) << zip;
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        // Method 0 stores the bytes unchanged, so a stored entry gets level 0 as well.
        ASSERT_EQ(zipOpenNewFileInZip64(out, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        entry.stored ? 0 : Z_DEFLATED, entry.stored ? 0 : Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK)
            << entry.name;
        ASSERT_EQ(zipWriteInFileInZip(out, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(out), ZIP_OK);
    }
    ASSERT_EQ(zipClose(out, nullptr), ZIP_OK);
}

void packAssets(const fs::path& folder, const fs::path& zip)
{
    std::vector<Entry> entries;
    for (const auto& file : fs::recursive_directory_iterator(folder)) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        // For folder res/ui, the file res/ui/a/b.png is named assets/ui/a/b.png; generic_string()
        // gives forward slashes on every platform, as zip names need.
        const std::string name =
            "assets/" + folder.filename().string() + "/" + file.path().lexically_relative(folder).generic_string();
        entries.push_back({name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    write(zip, entries);
}

} // namespace package

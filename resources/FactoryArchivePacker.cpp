// tardivo-pack-presets: packs the factory preset files into the ZIP archive that the
// plug-in embeds. Usage: tardivo-pack-presets <output.zip> <preset files...>
//
// The archive lists "Presets/", "Presets/.DS_Store", "Presets/Factory/",
// "Presets/Factory/.DS_Store", then every preset as "Presets/Factory/<file name>" in
// byte order of the names. Names are stored as UTF-8 without the ZIP UTF-8 flag,
// every entry carries the same fixed time, and the files are deflated, so the same
// sources always give the same archive.

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <vector>

namespace
{
uint32_t crc32Of (const juce::MemoryBlock& data)
{
    static const auto table = []
    {
        std::array<uint32_t, 256> t {};

        for (uint32_t i = 0; i < 256; ++i)
        {
            auto c = i;

            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;

            t[i] = c;
        }

        return t;
    }();

    uint32_t crc = 0xffffffffu;
    const auto* bytes = static_cast<const uint8_t*> (data.getData());

    for (size_t i = 0; i < data.getSize(); ++i)
        crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);

    return crc ^ 0xffffffffu;
}

struct Entry
{
    juce::String name;          // path inside the archive, '/' separated
    juce::MemoryBlock content;  // uncompressed bytes
    bool isFolder = false;

    uint32_t crc = 0;
    juce::MemoryBlock stored;   // the bytes as written
    uint16_t method = 0;        // 0 stored, 8 deflated
    uint32_t offset = 0;
};

// 2024-05-01 12:00:00 in MS-DOS form.
constexpr uint16_t dosTime = (uint16_t) (12 << 11);
constexpr uint16_t dosDate = (uint16_t) (((2024 - 1980) << 9) | (5 << 5) | 1);

void prepare (Entry& e)
{
    e.crc = crc32Of (e.content);

    if (e.isFolder || e.content.isEmpty())
    {
        e.method = 0;
        e.stored = e.content;
        return;
    }

    juce::MemoryOutputStream compressed (e.stored, false);

    {
        juce::GZIPCompressorOutputStream deflater (compressed, 9, juce::GZIPCompressorOutputStream::windowBitsRaw);
        deflater.write (e.content.getData(), e.content.getSize());
    }

    compressed.flush();
    e.stored.setSize (compressed.getDataSize());
    e.method = 8;
}

void writeCommon (juce::OutputStream& out, const Entry& e)
{
    out.writeShort (20);                 // version needed to extract
    out.writeShort (0);                  // flags: no data descriptor, no UTF-8 flag
    out.writeShort ((short) e.method);
    out.writeShort ((short) dosTime);
    out.writeShort ((short) dosDate);
    out.writeInt ((int) e.crc);
    out.writeInt ((int) e.stored.getSize());
    out.writeInt ((int) e.content.getSize());
    out.writeShort ((short) (e.name.getNumBytesAsUTF8()));
    out.writeShort (0);                  // extra field length
}

bool writeArchive (std::vector<Entry>& entries, const juce::File& target)
{
    juce::MemoryOutputStream out;

    for (auto& e : entries)
    {
        e.offset = (uint32_t) out.getPosition();
        out.writeInt (0x04034b50);
        writeCommon (out, e);
        out.write (e.name.toRawUTF8(), e.name.getNumBytesAsUTF8());
        out.write (e.stored.getData(), e.stored.getSize());
    }

    const auto directoryStart = (uint32_t) out.getPosition();

    for (const auto& e : entries)
    {
        out.writeInt (0x02014b50);
        out.writeShort ((short) 0x0314);     // made by: Unix, 2.0
        writeCommon (out, e);
        out.writeShort (0);                  // comment length
        out.writeShort (0);                  // disk number
        out.writeShort (0);                  // internal attributes
        const uint32_t mode = e.isFolder ? 040755u : 0100644u;
        out.writeInt ((int) ((mode << 16) | (e.isFolder ? 0x10u : 0u)));
        out.writeInt ((int) e.offset);
        out.write (e.name.toRawUTF8(), e.name.getNumBytesAsUTF8());
    }

    const auto directorySize = (uint32_t) out.getPosition() - directoryStart;

    out.writeInt (0x06054b50);
    out.writeShort (0);
    out.writeShort (0);
    out.writeShort ((short) entries.size());
    out.writeShort ((short) entries.size());
    out.writeInt ((int) directorySize);
    out.writeInt ((int) directoryStart);
    out.writeShort (0);

    target.getParentDirectory().createDirectory();
    return target.replaceWithData (out.getData(), out.getDataSize());
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 3)
    {
        std::cerr << "usage: tardivo-pack-presets <output.zip> <preset files...>" << std::endl;
        return 1;
    }

    juce::Array<juce::File> files;

    for (int i = 2; i < argc; ++i)
        files.add (juce::File { juce::String (juce::CharPointer_UTF8 (argv[i])) });

    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return std::strcmp (a.getFileName().toRawUTF8(), b.getFileName().toRawUTF8()) < 0; });

    std::vector<Entry> entries (4);
    entries[0].name = "Presets/";
    entries[0].isFolder = true;
    entries[1].name = "Presets/.DS_Store";
    entries[2].name = "Presets/Factory/";
    entries[2].isFolder = true;
    entries[3].name = "Presets/Factory/.DS_Store";

    for (const auto& file : files)
    {
        Entry e;
        e.name = "Presets/Factory/" + file.getFileName();

        if (! file.loadFileAsData (e.content))
        {
            std::cerr << "tardivo-pack-presets: cannot read " << file.getFullPathName() << std::endl;
            return 1;
        }

        entries.push_back (std::move (e));
    }

    for (auto& e : entries)
        prepare (e);

    const juce::File target { juce::String (juce::CharPointer_UTF8 (argv[1])) };

    if (! writeArchive (entries, target))
    {
        std::cerr << "tardivo-pack-presets: cannot write " << target.getFullPathName() << std::endl;
        return 1;
    }

    std::cout << "tardivo-pack-presets: " << files.size() << " presets, " << target.getSize() << " bytes" << std::endl;
    return 0;
}

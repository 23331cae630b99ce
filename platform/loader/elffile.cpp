#include "elffile.h"

#if __has_include(<elf.h>)
#include <QFile>
#include <QtEndian>

#include <elf.h>
#include <type_traits>

namespace {

const QString kEndsWithinItsHeaders = "file ends within its headers";

/// Why the file cannot hold its headers or one of its loadable segments; empty when it holds them all.
template <class FileHeader, class ProgramHeader>
QString segmentsFault(QFile& file, bool isBigEndian)
{
    // Each field an unsigned whole number of 2, 4 or 8 bytes.
    const auto field = [isBigEndian](auto value) -> quint64 {
        using Field = std::conditional_t<sizeof value == 2, quint16,
                                         std::conditional_t<sizeof value == 4, quint32, quint64>>;
        return isBigEndian ? qFromBigEndian(Field(value)) : qFromLittleEndian(Field(value));
    };
    FileHeader header;
    if (!file.seek(0) || file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header)
        return kEndsWithinItsHeaders;
    const quint64 size = quint64(file.size());
    const quint64 tableAt = field(header.e_phoff);
    const quint64 entries = field(header.e_phnum);
    if (field(header.e_phentsize) != sizeof(ProgramHeader)) // refused by the loader itself
        return {};
    if (tableAt > size || entries * sizeof(ProgramHeader) > size - tableAt)
        return kEndsWithinItsHeaders;

    file.seek(qint64(tableAt));
    for (quint64 entry = 0; entry < entries; ++entry) {
        ProgramHeader segment;
        if (file.read(reinterpret_cast<char*>(&segment), sizeof segment) != sizeof segment)
            return kEndsWithinItsHeaders;
        const quint64 offset = field(segment.p_offset);
        const quint64 bytes = field(segment.p_filesz);
        if (field(segment.p_type) == PT_LOAD && (offset > size || bytes > size - offset))
            return QString("file of %1 bytes ends before its loadable segment of bytes %2 to %3 does")
                .arg(size)
                .arg(offset)
                .arg(offset + bytes);
    }
    return {};
}

} // namespace

QString elfFileFault(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {}; // the loader tells why
    const QByteArray ident = file.peek(EI_NIDENT);
    if (!ident.startsWith(QByteArray(ELFMAG, SELFMAG)))
        return {};
    if (ident.size() < EI_NIDENT)
        return kEndsWithinItsHeaders;
    const bool isBigEndian = ident[EI_DATA] == ELFDATA2MSB;
    if (!isBigEndian && ident[EI_DATA] != ELFDATA2LSB)
        return {};
    if (ident[EI_CLASS] == ELFCLASS64)
        return segmentsFault<Elf64_Ehdr, Elf64_Phdr>(file, isBigEndian);
    if (ident[EI_CLASS] == ELFCLASS32)
        return segmentsFault<Elf32_Ehdr, Elf32_Phdr>(file, isBigEndian);
    return {};
}

#else

QString elfFileFault(const QString&)
{
    return {};
}

#endif

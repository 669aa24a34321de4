#include "core/files/ziparchive.h"

#include "core/files/savefailure.h"
#include "core/files/textcodec.h"
#include "core/platform/platform.h"

#include <algorithm>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

QString describe(int code, const QString &detail)
{
    switch (code) {
    case ZIP_ER_NOZIP:
        return u"файл не является ZIP-архивом"_s;
    case ZIP_ER_CRC:
        return u"ошибка контрольной суммы (CRC)"_s;
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
        return u"архив повреждён или обрезан"_s;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return u"сжатые данные повреждены"_s;
    case ZIP_ER_COMPNOTSUPP:
        return u"метод сжатия не поддерживается"_s;
    case ZIP_ER_NOENT:
        return u"файл не найден"_s;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
        return u"ошибка чтения (%1)"_s.arg(detail);
    case ZIP_ER_MEMORY:
        return u"недостаточно памяти"_s;
    default:
        return detail;
    }
}

QString errorText(zip_error_t *error)
{
    return describe(zip_error_code_zip(error), QString::fromLocal8Bit(zip_error_strerror(error)));
}

// The text for the code zip_open() leaves when it fails.
QString openErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = errorText(&error);
    zip_error_fini(&error);
    return text;
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

// A member name is UTF-8 only when its member says so (general purpose bit 11, or a Unicode path
// field); otherwise it is Windows-1251, as archives made on Windows have it, even when the bytes
// happen to be valid UTF-8. libzip does not show the flag, but converts a name from CP437 unless
// it is marked as UTF-8: the strict name equals the raw one exactly for marked names.
QString memberName(zip_t *archive, zip_uint64_t index)
{
    const char *raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw)
        return {};
    const QByteArray bytes(raw);
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    const char *strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (strict && bytes == strict)
        return QString::fromUtf8(bytes);
    return Text::decode(bytes);
}

}  // namespace

ZipReader::~ZipReader()
{
    close();
}

bool ZipReader::open(const QString &path)
{
    close();
    m_path = path;
    int code = 0;
    m_zip = zip_open(Platform::pathBytes(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip) {
        m_error = u"Не удалось открыть архив \"%1\": %2."_s.arg(path, openErrorText(code));
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        m_names.append(memberName(m_zip, zip_uint64_t(i)));
    }
    // Walk backwards so that the first of duplicate names is the one kept.
    for (int i = m_names.size() - 1; i >= 0; --i)
        m_index.insert(Text::upper(m_names.at(i)), i);
    int length = 0;
    const char *comment = zip_get_archive_comment(m_zip, &length, ZIP_FL_ENC_RAW);
    m_comment = comment ? Text::decode(QByteArray(comment, length)) : QString();
    return true;
}

void ZipReader::close()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_names.clear();
    m_index.clear();
    m_comment.clear();
}

int ZipReader::indexOf(const QString &name) const
{
    return m_index.value(Text::upper(name), -1);
}

std::optional<QByteArray> ZipReader::read(int index, qint64 maxSize)
{
    m_tooLarge = false;
    const QString name = m_names.value(index);
    if (!m_zip || index < 0 || index >= m_names.size()) {
        m_error = u"В архиве нет файла с номером %1."_s.arg(index);
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0) {
        m_error = u"Файл \"%1\" в архиве: %2."_s.arg(name, errorText(zip_get_error(m_zip)));
        return std::nullopt;
    }
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(maxSize)) {
        m_error = u"Файл \"%1\" в архиве слишком велик (%2 байт)."_s.arg(name).arg(st.size);
        m_tooLarge = true;
        return std::nullopt;
    }
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        m_error = u"Файл \"%1\" в архиве: %2."_s.arg(name, errorText(zip_get_error(m_zip)));
        return std::nullopt;
    }
    // The size in the header is not trusted: read in chunks up to the bound, and one byte more to
    // notice a member that inflates to more than it claims.
    QByteArray data;
    constexpr qint64 Chunk = 256 * 1024;
    for (;;) {
        const qsizetype done = data.size();
        const qint64 room = qMin<qint64>(Chunk, maxSize + 1 - done);
        if (room <= 0) {
            zip_fclose(file);
            m_error = u"Файл \"%1\" в архиве слишком велик."_s.arg(name);
            m_tooLarge = true;
            return std::nullopt;
        }
        data.resize(done + room);
        const zip_int64_t n = zip_fread(file, data.data() + done, zip_uint64_t(room));
        if (n < 0) {
            m_error = u"Файл \"%1\" в архиве: %2."_s.arg(name, errorText(zip_file_get_error(file)));
            zip_fclose(file);
            return std::nullopt;
        }
        data.resize(done + n);
        if (n == 0)
            break;
    }
    zip_fclose(file);
    return data;
}

ZipWriter::~ZipWriter()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipWriter::create(const QString &path)
{
    int code = 0;
    m_path = path;
    m_zip = zip_open(Platform::pathBytes(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_zip) {
        m_error = u"Не удалось создать архив \"%1\": %2."_s.arg(path, openErrorText(code));
        return false;
    }
    return true;
}

bool ZipWriter::add(const QString &name, const QByteArray &data)
{
    return addMember(name, data) >= 0;
}

bool ZipWriter::add(const QString &name, const QByteArray &data, const QDateTime &modified)
{
    const qint64 index = addMember(name, data);
    if (index < 0)
        return false;
    const QDateTime local = modified.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    // The DOS format starts in 1980 and keeps even seconds.
    const int year = qBound(1980, date.year(), 2107);
    const auto dosDate = zip_uint16_t(((year - 1980) << 9) | (date.month() << 5) | date.day());
    const auto dosTime = zip_uint16_t((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    if (zip_file_set_dostime(m_zip, zip_uint64_t(index), dosTime, dosDate, 0) != 0) {
        m_error = errorText(zip_get_error(m_zip));
        return false;
    }
    return true;
}

qint64 ZipWriter::addMember(const QString &name, const QByteArray &data)
{
    if (!m_zip)
        return -1;
    // The source takes its own copy of the bytes and frees it when the archive is written
    // (libzip keeps no buffer for an empty member, so that one gets none).
    void *copy = nullptr;
    if (!data.isEmpty()) {
        copy = malloc(size_t(data.size()));
        if (!copy) {
            m_error = u"Недостаточно памяти."_s;
            return -1;
        }
        memcpy(copy, data.constData(), size_t(data.size()));
    }
    zip_source_t *source = zip_source_buffer(m_zip, copy, zip_uint64_t(data.size()), copy ? 1 : 0);
    if (!source) {
        free(copy);
        m_error = errorText(zip_get_error(m_zip));
        return -1;
    }
    // Marked as UTF-8, so that readers need not guess the code page.
    const QByteArray encodedName = name.toUtf8();
    const zip_int64_t index = zip_file_add(m_zip, encodedName.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        m_error = errorText(zip_get_error(m_zip));
        return -1;
    }
    zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    return index;
}

bool ZipWriter::commit()
{
    if (!m_zip)
        return false;
    if (!m_comment.isEmpty()) {
        const QByteArray comment = Text::encode(m_comment);
        zip_set_archive_comment(m_zip, comment.constData(), zip_uint16_t(comment.size()));
    }
    if (zip_close(m_zip) != 0) {
        // The archive is written as the data files are: the file's name, then why in Russian
        // (libzip's own words only where no error number says it).
        zip_error_t *error = zip_get_error(m_zip);
        const int system = zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
        m_error = saveFailureText(m_path, system != 0 ? ioErrorText(system) : errorText(error));
        zip_discard(m_zip);
        m_zip = nullptr;
        return false;
    }
    m_zip = nullptr;
    return true;
}

}  // namespace Pictora

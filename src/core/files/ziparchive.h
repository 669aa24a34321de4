#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

struct zip;

namespace Pictora {

// Reads a ZIP archive: member names, case-insensitive look-up, members inflated with their CRC
// checked, the archive comment. Errors are Russian texts for the user.
class ZipReader
{
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_zip != nullptr; }

    int count() const { return m_names.size(); }
    QString name(int index) const { return m_names.value(index); }
    // First member whose name equals the given one without regard to case; -1 when absent.
    int indexOf(const QString &name) const;
    QString comment() const { return m_comment; }

    // The inflated member; nullopt with errorString() set when it is damaged or larger than maxSize.
    std::optional<QByteArray> read(int index, qint64 maxSize = DefaultMaxMemberSize);

    QString errorString() const { return m_error; }
    // Whether the last read failed because the member was larger than its bound.
    bool tooLarge() const { return m_tooLarge; }

    static constexpr qint64 DefaultMaxMemberSize = 64 * 1024 * 1024;

private:
    zip *m_zip = nullptr;
    QString m_path;
    QStringList m_names;
    QHash<QString, int> m_index;  // upper-cased name -> first index
    QString m_comment;
    QString m_error;
    bool m_tooLarge = false;
};

// Writes a ZIP archive with deflated members and an archive comment. libzip writes a temporary
// file and renames it over the target on commit, so a failed write never leaves a torn archive.
class ZipWriter
{
public:
    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    bool create(const QString &path);
    bool add(const QString &name, const QByteArray &data);
    // A member stamped with the given time (local time, to the DOS format's two seconds) instead
    // of the time of writing.
    bool add(const QString &name, const QByteArray &data, const QDateTime &modified);
    void setComment(const QString &comment) { m_comment = comment; }
    bool commit();
    QString errorString() const { return m_error; }

private:
    qint64 addMember(const QString &name, const QByteArray &data);

    zip *m_zip = nullptr;
    QString m_path;
    QString m_comment;
    QString m_error;
};

}  // namespace Pictora

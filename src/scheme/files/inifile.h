#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A profile file (INI text) held in memory and edited in place.
//
// Lines end with LF, CR LF or a lone CR (as old Mac editors wrote them); a
// UTF-8 byte-order mark before the first line is skipped and kept. A section line is "[name]", a key line
// "name=value", a line starting with ";" is a comment. Section and key names
// are found whatever their letter case, with blanks (spaces and tabs) around
// names and values ignored; the first section and the first key of a name
// count. Writing changes only what it must: a present key gets its value
// replaced within its line, a missing key is added after the last key of its
// section, a missing section at the end of the text. Every other byte stays
// as it was. Added lines end with CR LF.
//
// Reading and writing each take time linear in the size of the text; any
// bytes are accepted, NUL and non-ASCII included.
class TIniFile
{
public:
    // The longest value text handed out, as the platform's 2048-byte buffer
    // with its terminating NUL allows.
    static constexpr qsizetype maxValueLength = 2047;

    TIniFile() = default;
    explicit TIniFile(QByteArray content);

    // The value of `key` in `section`, blanks around it removed, a pair of
    // matching quotation marks around it too, cut to maxValueLength; or
    // `defaultValue` when the section or the key is missing.
    QByteArray readString(QByteArrayView section, QByteArrayView key,
                          QByteArrayView defaultValue = {}) const;

    // Sets `key` in `section` to `value`. Names and value are taken as they
    // are; they must not contain line breaks.
    void writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    const QByteArray &content() const { return m_content; }

private:
    struct KeyPlace;
    KeyPlace findKey(QByteArrayView section, QByteArrayView key) const;

    QByteArray m_content;

    // Where the section last looked up begins (-1: it is missing).
    struct SectionCache {
        bool valid = false;
        QByteArray name;
        qsizetype at = -1;
    };
    mutable SectionCache m_sectionCache;
};

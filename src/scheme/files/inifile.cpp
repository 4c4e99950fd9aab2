#include "inifile.h"

#include <cstring>

namespace {

constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// [begin, end) of a byte range, trimmed of blanks at both ends.
void trim(const char *data, qsizetype &begin, qsizetype &end)
{
    while (begin < end && isBlank(data[begin]))
        ++begin;
    while (end > begin && isBlank(data[end - 1]))
        --end;
}

bool equalsIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// One line of the text, split into what the lookup needs. Offsets are into
// the whole text; `end` stops before the line break, `next` after it.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
    qsizetype nameBegin = 0; // section or key name, trimmed
    qsizetype nameEnd = 0;
    qsizetype valueBegin = 0; // key value, trimmed; empty right after "=" when blank
    qsizetype valueEnd = 0;
};


void splitLine(const QByteArray &text, qsizetype begin, Line &line)
{
    const char *data = text.constData();
    const qsizetype size = text.size();
    // One pass to the first CR or LF keeps a file of lone CRs linear.
    qsizetype end = begin;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    line.begin = begin;
    line.end = end;
    if (end == size)
        line.next = size;
    else if (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
        line.next = end + 2;
    else
        line.next = end + 1;
    line.kind = Line::Other;

    qsizetype b = begin;
    qsizetype e = end;
    // Editors on Windows start a UTF-8 file with a byte-order mark; it is
    // no part of the first line's text.
    if (begin == 0 && QByteArrayView(data, size).startsWith(utf8Mark))
        b = utf8Mark.size();
    trim(data, b, e);
    if (b == e || data[b] == ';')
        return;
    if (data[b] == '[') {
        qsizetype close = e;
        while (close > b + 1 && data[close - 1] != ']')
            --close;
        if (close > b + 1) { // the name runs to the last "]" of the line
            line.kind = Line::Section;
            line.nameBegin = b + 1;
            line.nameEnd = close - 1;
            trim(data, line.nameBegin, line.nameEnd);
            return;
        }
    }
    const void *eq = std::memchr(data + b, '=', size_t(e - b));
    if (!eq)
        return;
    const qsizetype eqPos = static_cast<const char *>(eq) - data;
    line.kind = Line::Key;
    line.nameBegin = b;
    line.nameEnd = eqPos;
    trim(data, line.nameBegin, line.nameEnd);
    line.valueBegin = eqPos + 1;
    line.valueEnd = e;
    trim(data, line.valueBegin, line.valueEnd);
}

} // namespace

struct TIniFile::KeyPlace {
    bool sectionFound = false;
    bool keyFound = false;
    Line key;            // the key line, when found
    qsizetype insertAt = 0; // where a new key line goes: after the last key or the section line
    bool insertNeedsBreak = false; // that line has no line break of its own (end of text)
};

TIniFile::TIniFile(QByteArray content)
    : m_content(std::move(content))
{
}

TIniFile::KeyPlace TIniFile::findKey(QByteArrayView section, QByteArrayView key) const
{
    KeyPlace place;
    const char *data = m_content.constData();
    const auto name = [data](const Line &line) {
        return QByteArrayView(data + line.nameBegin, line.nameEnd - line.nameBegin);
    };
    const QByteArrayView wantedSection = QByteArrayView(section).trimmed();
    const QByteArrayView wantedKey = QByteArrayView(key).trimmed();

    // The eight keys of a scheme share one section: after the first lookup
    // the others start at its line (or know it is missing) instead of
    // scanning the whole text again.
    const bool known = m_sectionCache.valid && m_sectionCache.name == wantedSection;
    if (known && m_sectionCache.at < 0)
        return place;

    Line line;
    bool inSection = false;
    for (qsizetype pos = known ? m_sectionCache.at : 0; pos < m_content.size(); pos = line.next) {
        splitLine(m_content, pos, line);
        if (line.kind == Line::Section) {
            if (inSection)
                break; // only the first section of that name counts
            if (equalsIgnoringCase(name(line), wantedSection)) {
                m_sectionCache = {true, wantedSection.toByteArray(), line.begin};
                inSection = true;
                place.sectionFound = true;
                place.insertAt = line.next;
                place.insertNeedsBreak = line.next == line.end;
            }
            continue;
        }
        if (!inSection || line.kind != Line::Key)
            continue;
        if (equalsIgnoringCase(name(line), wantedKey)) {
            place.keyFound = true;
            place.key = line;
            return place;
        }
        place.insertAt = line.next;
        place.insertNeedsBreak = line.next == line.end;
    }
    if (!inSection)
        m_sectionCache = {true, wantedSection.toByteArray(), -1};
    return place;
}

QByteArray TIniFile::readString(QByteArrayView section, QByteArrayView key,
                                QByteArrayView defaultValue) const
{
    const KeyPlace place = findKey(section, key);
    if (!place.keyFound)
        return defaultValue.toByteArray();
    qsizetype begin = place.key.valueBegin;
    qsizetype end = place.key.valueEnd;
    const char *data = m_content.constData();
    if (end - begin >= 2 && (data[begin] == '"' || data[begin] == '\'') && data[end - 1] == data[begin]) {
        ++begin;
        --end;
    }
    return QByteArray(data + begin, qMin(end - begin, maxValueLength));
}

void TIniFile::writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    const KeyPlace place = findKey(section, key);
    if (place.keyFound) {
        m_content.replace(place.key.valueBegin, place.key.valueEnd - place.key.valueBegin,
                          value.toByteArray());
        return;
    }

    QByteArray keyLine;
    keyLine.reserve(key.size() + value.size() + 3);
    keyLine.append(key).append('=').append(value).append("\r\n");

    if (place.sectionFound) {
        if (place.insertNeedsBreak)
            keyLine.prepend("\r\n");
        m_content.insert(place.insertAt, keyLine);
        return;
    }

    if (!m_content.isEmpty() && m_content != utf8Mark && !m_content.endsWith('\n') && !m_content.endsWith('\r'))
        m_content.append("\r\n");
    // Edits never move the text before the section's line; a new section
    // starts here.
    m_sectionCache = {true, QByteArrayView(section).trimmed().toByteArray(), m_content.size()};
    m_content.append('[').append(section).append("]\r\n").append(keyLine);
}

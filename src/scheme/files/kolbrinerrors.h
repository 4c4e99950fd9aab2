#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Errors of the file services. Each carries the German message that the
// window's error display shows; they are thrown where the fault is found and
// caught once, where a command is dispatched.
class KolbrinError : public std::exception
{
public:
    explicit KolbrinError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A scheme file that cannot be written: "In <file> kann nicht geschrieben werden".
class EIniFileException : public KolbrinError
{
public:
    using KolbrinError::KolbrinError;
};

// A page file that cannot be created.
class EFCreateError : public KolbrinError
{
public:
    using KolbrinError::KolbrinError;
};

// A page file that cannot be written in full: "Stream-Schreibfehler".
class EWriteError : public KolbrinError
{
public:
    using KolbrinError::KolbrinError;
};

// A text with a character that the page file's code page lacks; nothing is
// written.
class EEncodeError : public KolbrinError
{
public:
    using KolbrinError::KolbrinError;
};

// A scheme file that Load scheme cannot take: missing, unreadable, no regular
// file, too large, or more than the memory holds. Nothing has changed.
class ESchemeReadError : public KolbrinError
{
public:
    using KolbrinError::KolbrinError;
};

// A file name that may name another file than the one meant (see
// filename.h); no file has been touched.
class EFileNameError : public KolbrinError
{
public:
    using KolbrinError::KolbrinError;
};

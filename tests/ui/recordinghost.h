/*
 * A DialogHost that answers every dialog at once and shows nothing. A colour dialog is refused
 * after its preset colour is recorded. A file dialog takes fileAnswer when it is set. A message
 * box answers No. Errors and opened links are collected or counted for the test to read.
 */
#pragma once

#include "dialoghost.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers every dialog at once and remembers what the window asked for.
class RecordingHost : public DialogHost
{
public:
    bool runColorDialog(TColorDialog &dialog) override
    {
        colorPresets << dialog.color;
        return false;
    }
    bool runFileDialog(TFileDialog &dialog) override
    {
        ++fileDialogs;
        if (fileAnswer.isEmpty())
            return false;
        dialog.fileName = fileAnswer;
        return true;
    }
    MessageAnswer messageBox(const QString &text, const QString &, MessageButtons, MessageIcon) override
    {
        messages << text;
        return MessageAnswer::No;
    }
    void showError(const QString &message) override { errors << message; }
    void openUrl(const QUrl &) override { ++urlsOpened; }

    QList<TColor> colorPresets;
    int fileDialogs = 0;
    QString fileAnswer;
    QStringList messages;
    QStringList errors;
    int urlsOpened = 0;
};

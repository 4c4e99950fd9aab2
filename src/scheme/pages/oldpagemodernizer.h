#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An old page brought to today's browsers: the scrollbar colours of the old
// browsers (the eight scrollbar-*-color properties) give way to the rules
// for today's browsers in the same colours, for the same elements; every
// other byte of the page stays as it was, in its own encoding.
//
// Each rule that holds old properties names its elements: html, body, :root
// and * the whole page, any other selectors of its list a scope of their
// own ("div.comments"), whose colours are read with the page's old
// properties beneath them, as the old browsers inherited them. The old
// declarations are cut with their ';' (and their line, where they stand
// alone on one); a rule left with nothing else goes. The new rules stand
// where the scope's last such rule stood, inside the same style sheet and
// the same @media, so that whatever came after it there still comes after
// it; old properties in the style attribute of <html> or <body> alone get a
// new <style> element in the head. Properties on other elements' style
// attributes are left alone.
//
// The page is read as bytes: the rules and the cuts are ASCII and the
// selectors are copied byte for byte, so any encoding that keeps ASCII
// as it is (Windows-1252, UTF-8, EUC-KR, ...) comes out as it went in.
struct ModernizedPage {
    QByteArray bytes; // the page after; the same bytes where nothing changed
    int replaced = 0; // old declarations cut
    // The scopes that got rules, as written; an empty one is the whole page.
    QStringList scopes;
    // German notes: a scope left as it was and why, a colour left at its
    // default.
    QStringList notes;
    // Non-empty when the page cannot be modernised at all (UTF-16).
    QString error;

    bool changed() const { return replaced > 0; }
};

ModernizedPage modernizeOldPage(const QByteArray &page);

// What happened, as one German line after the page's name: "7 alte
// Eigenschaften ersetzt, Regeln für die ganze Seite und für „div.comments“
// eingefügt", or "nichts zu modernisieren".
QString modernizeSummary(const ModernizedPage &page);

#pragma once

#include "schemedocument.h"

#include <QStringList>

// What "Kontrast prüfen" in the window and `kolbrin-cli check` show: one
// German line for each part the document's look draws, with its colours and
// verdict. Both looks: the thumb (Face) against the track, and hover and
// active against it where the thumb shows them (thumbShowsHover/Active).
// The classic look adds the arrow against the buttons' face, after the
// thumb, and last the edges (raisedEdgesLine); the flat look draws neither.
// A dark variant's thumb, arrow, hover and active lines follow, each led by
// "Dunkel: ". `passed` is false when any line fails: a pair below 3:1, or
// edges that do not look raised.
struct SchemeCheck {
    QStringList lines;
    QList<bool> linePassed; // for each line, whether it passes
    bool passed = true;

    // The lines as check prints them, each ending in a line break.
    QString text() const;
};

SchemeCheck checkScheme(const SchemeDocument &document);

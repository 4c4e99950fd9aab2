#pragma once

#include "schemedocument.h"

#include <QLabel>

// The contrast lines of the core's check, always in view, each led by its
// mark: a tick when it passes, a cross when it does not.
class ContrastPane : public QLabel
{
    Q_OBJECT

public:
    explicit ContrastPane(QWidget *parent = nullptr);

    void showDocument(const SchemeDocument &document);
};

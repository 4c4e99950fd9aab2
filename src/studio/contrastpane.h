#pragma once

#include "schemedocument.h"

#include <QLabel>

// The contrast lines of the core's check, always in view.
class ContrastPane : public QLabel
{
    Q_OBJECT

public:
    explicit ContrastPane(QWidget *parent = nullptr);

    void showDocument(const SchemeDocument &document);
};

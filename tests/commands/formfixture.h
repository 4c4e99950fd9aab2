#pragma once

#include "colorscheme.h"
#include "expectedtexts.h"
#include "schemetesting.h"
#include "testfiles.h"
#include "tform1.h"
#include "tjvshape.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtTest>

#include <vector>

// Each role with its handler, its swatch and its preview shapes in the order
// a pick sets them, written out here rather than asked of the window.
struct RoleShapes {
    const char *name;
    TColorRole role;
    void (TForm1::*handler)();
    TJvShape *TForm1::*swatch; // nullptr for Background
    std::vector<TJvShape *TForm1::*> preview;
};

inline const std::vector<RoleShapes> &roleShapes()
{
    static const std::vector<RoleShapes> roles = {
        {"Arrow", TColorRole::Arrow, &TForm1::ArrowSClick, &TForm1::ArrowS, {&TForm1::Arrow}},
        {"Scrollbar", TColorRole::Scrollbar, &TForm1::ScrollbarSClick, &TForm1::ScrollbarS,
         {&TForm1::Scrollbar}},
        {"DLight", TColorRole::DLight, &TForm1::DLightSClick, &TForm1::DLightS,
         {&TForm1::DLight, &TForm1::DLight2}},
        {"Highlight", TColorRole::Highlight, &TForm1::HighlightSClick, &TForm1::HighlightS,
         {&TForm1::Highlight, &TForm1::Highlight2}},
        {"Darkshadow", TColorRole::Darkshadow, &TForm1::DarkshadowSClick, &TForm1::DarkshadowS,
         {&TForm1::Darkshadow, &TForm1::Darkshadow2}},
        {"Shadow", TColorRole::Shadow, &TForm1::ShadowSClick, &TForm1::ShadowS,
         {&TForm1::Shadow, &TForm1::Shadow2}},
        {"Face", TColorRole::Face, &TForm1::FaceSClick, &TForm1::FaceS,
         {&TForm1::Face, &TForm1::Face2, &TForm1::fill1, &TForm1::fill2, &TForm1::fill3,
          &TForm1::fill4, &TForm1::fill5, &TForm1::fill6}},
        {"Background", TColorRole::Background, &TForm1::Shape2Click, nullptr, {&TForm1::Shape2}},
    };
    return roles;
}

// Every shape that shows the role: the swatch first, then the preview.
inline QList<TJvShape *> shapesOf(const TForm1 &form, const RoleShapes &role)
{
    QList<TJvShape *> shapes;
    if (role.swatch)
        shapes.append(form.*role.swatch);
    for (auto member : role.preview)
        shapes.append(form.*member);
    return shapes;
}

// Sets a role on the screen the way a pick does, without a dialog.
inline void setRoleColor(TForm1 &form, const RoleShapes &role, TColor color)
{
    form.scheme().setColor(role.role, color);
}

// Empty when every role's shapes hold one colour; else the first that does not.
inline QString roleMismatch(const TForm1 &form)
{
    for (const RoleShapes &role : roleShapes()) {
        const QList<TJvShape *> shapes = shapesOf(form, role);
        for (TJvShape *shape : shapes) {
            if (shape->brushColor() != shapes.first()->brushColor())
                return QStringLiteral("%1: %2 holds %3, its first shape %4")
                    .arg(QLatin1String(role.name), shape->objectName())
                    .arg(shape->brushColor())
                    .arg(shapes.first()->brushColor());
        }
    }
    return {};
}

// The scheme on the screen, read from the first shape of each role.
inline TColorScheme screenScheme(const TForm1 &form)
{
    TColorScheme scheme;
    for (const RoleShapes &role : roleShapes())
        scheme[role.role] = shapesOf(form, role).first()->brushColor();
    return scheme;
}

// The page text for the window's design colours under the test colour table.
inline const QString designPage = QString::fromLatin1(designPageText);

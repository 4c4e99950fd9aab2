#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

// The HTML standard's prescan of a page's bytes for the encoding that a
// <meta charset> or a <meta http-equiv="Content-Type" content="...;
// charset=..."> declares: comments skipped, names and values in any letter
// case, quoted or not. The page reader finds a page's encoding with it, and
// the page writer the encoding a text asks to be saved in.

// How far it reads: the first 1024 bytes, as the standard has it; or on
// from there as long as only elements of the head follow, since Chromium
// also takes a declaration that a long head brings later.
enum class PrescanReach { FirstKilobyte, Head };

// The label of the first declaration that `known` accepts, in ASCII lower
// case as it stands; nothing where none does.
std::optional<QByteArray> prescanCharset(QByteArrayView html, PrescanReach reach,
                                         const std::function<bool(const QByteArray &label)> &known);

// Whether an encoding label (trimmed, ASCII lower case) means UTF-8 on a
// page; a meta element that names UTF-16 means UTF-8 too, as the standard
// has it, since a page in UTF-16 could not have been read that far.
bool labelMeansUtf8(QByteArrayView label);

#pragma once

#include "oldpagemodernizer.h"
#include "safesave.h"

#include <QString>
#include <QStringList>

// An old page's file modernised (oldpagemodernizer.h). With `output` empty
// the page is saved in place, through the safe save: a failed save leaves
// it as it was, owner, mode and attributes kept; a page with nothing to
// modernise is not written at all. Else the result goes to `output`, changed
// or not. The page is read by the rules of every page read (saferead.h),
// and once more under the save's lock, so that a change meanwhile is not
// lost. Throws KolbrinError (ESchemeReadError, EFCreateError, EWriteError)
// naming the file; a page that cannot be modernised at all comes back with
// its error set, nothing written.
ModernizedPage modernizePageFile(const QString &fileName, const QString &output,
                                 const SaveWaitNotice &waiting = {});

// The page read and modernised in memory, for a window to tell what would
// change before it asks where to save; nothing is written. Throws
// ESchemeReadError naming the file.
ModernizedPage readModernizedPage(const QString &fileName);

// The pages in a folder, as a folder is modernised in one go: its regular
// files ending in .html or .htm (in any case), not those of its subfolders,
// sorted by name, each as folder/name.
QStringList pagesInFolder(const QString &folder);

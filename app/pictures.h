#pragma once
// The program's two pictures, each made from a 1x, 2x and 3x image file, loaded
// on first use and then shared by every window that shows it.

#include <QIcon>
#include <QString>

namespace quirewell {

// The logo shown in the 48 by 48 canvases of the main and update windows.
QIcon QRWL48();
// The backdrop of the about window.
QIcon QRWLinfo();

// A null icon when the 1x file cannot be read; the next call then tries again.

namespace pictures {
// The folder the image files are read from: the one set here, else "images"
// beside the executable, else the source tree's resources/images.
QString imageFolder();
// Points later loads at another folder; an empty text restores the default.
void setImageFolder(const QString& folder);
// How many times a picture was loaded from its files so far.
int loadCount();
// Empties both caches, so that the next calls load again.
void clearCaches();
}  // namespace pictures

}  // namespace quirewell

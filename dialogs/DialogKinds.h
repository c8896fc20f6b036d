#pragma once

namespace oro
{

// The choices the dialogs take. The numbers are the kinds the dialogs have
// always been described with.

// How many buttons an alert or question shows: OK, or OK and CANCEL.
enum class AlertButtons
{
    ok = 1,
    okAndCancel = 2
};

// The 50 x 50 icon of an alert.
enum class DialogIcon
{
    warning = 1,
    success = 3,
    failure = 4
};

// The caption painted into a dialog button's picture.
enum class ButtonPicture
{
    ok = 1,
    cancel = 3,
    save = 5,
    load = 6,
    newFolder = 8,
    download = 9,
    overwrite = 10
};

// What the file browser panel lets the user pick.
enum class BrowserMode
{
    openFile = 1,
    openFiles = 2,
    openFilesAndFolders = 3,
    chooseFolder = 4,
    saveFile = 5 // a file name to save, with NEW FOLDER
};

// The title picture of the file browser panel.
enum class BrowserTitle
{
    none = 0,
    saveAs = 1,
    load = 2
};

} // namespace oro

#pragma once

#include <QString>
#include <QStringList>

/// The path layer. Stored settings hold paths written with "\" and in any case, so every function of zt::io passes
/// its paths through resolve_path(). Failures raise zt::Error with an Italian text that names the file.
namespace zt::io {

/// The installation folder: $ZT_HOME, or "zetra" in the user's data folder. Read afresh at every call.
QString home();

/// The path as this system spells it: "\" becomes "/", doubled separators, "." and ".." are folded, a leading "c:\zt"
/// becomes home(), and each name that does not exist as written takes the case of one that does.
/// A relative path stays relative, an empty one stays empty.
QString resolve_path(const QString& path);

/// resolve_path() of `name` inside `folder`.
QString join_path(const QString& folder, const QString& name);

/// Outside text as one file name: separators and control characters become "_", and so does a whole "." or "..".
QString safe_file_name(const QString& text);

bool file_exists(const QString& path);
bool folder_exists(const QString& path);

/// Whether the file is a program that some process is running.
bool is_running(const QString& path);

/// The full paths of the ordinary, not hidden files of a folder whose names match a pattern such as "*.sql" in any
/// case, sorted by name. "*.*" matches every name; a missing folder has no files.
QStringList list_files(const QString& folder, const QString& pattern = "*");

/// Creates a folder with its parents, unless it exists.
void make_folder(const QString& path);

/// Copies a file with its permissions. An existing target is replaced only by a complete copy.
void copy_file(const QString& source, const QString& target);

/// Moves a file, replacing an existing target.
void move_file(const QString& source, const QString& target);

/// Deletes a file. True when it is gone, also if it never existed.
bool remove_file(const QString& path);

} // namespace zt::io

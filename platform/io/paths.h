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

/// The longest name of one file or folder, and the longest path, in bytes of UTF-8.
constexpr qsizetype longest_name_bytes = 255;
constexpr qsizetype longest_path_bytes = 4095;

/// The text cut on a character boundary to at most `bytes` bytes of UTF-8.
QString cut_to_bytes(const QString& text, qsizetype bytes);

/// Outside text as one file name followed by `ending`: separators and control characters become "_", and so does a
/// whole "." or "..". A name longer than longest_name_bytes is cut on a character boundary before its ending, which
/// stays whole: `ending` when given (a number, an extension), else the text's own extension (at most 10 characters
/// after its last ".").
QString safe_file_name(const QString& text, const QString& ending = {});

/// Raises zt::Error, in Italian and naming the path, when a name in it or the whole path is longer than the file
/// system takes. Every function of zt::io that creates or writes a file or a folder checks its path so.
void check_path_length(const QString& path);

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

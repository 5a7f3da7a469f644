#pragma once
// Names that come from the database (a wheel source's kind, a skin suffix)
// and become part of a picture path under the style folder: only a plain
// name may do so, never one that climbs out of the folder or names a root.
#include <string>

// The name itself when it is a plain folder name (letters, digits, '_' and
// '-', at most 64 bytes); else the fallback.
std::string PictureFolderName(const std::string& name, const std::string& fallback);

// The picture folder of a wheel source's kind: "VOID" and every name that is
// not plain are the wheel's ("WHEEL").
std::string SourcePictureKind(const std::string& type);

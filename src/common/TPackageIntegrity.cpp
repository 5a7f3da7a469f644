/*
 * Computes the MD5 sum of the CORE package and compares it with reference sums kept as application
 * parameters. CheckIntegrityCheckOK is the entry point: the DO_INTEGRITY_CHECK mode decides
 * whether the present sum is recorded as the reference, compared with it, or left aside while the
 * children are checked. The sum travels in mMD5, which has to be calculated before
 * SaveMD5Integrity or DoIntegrityCheck reads it. Results leave as actions, and DoIntegrityCheck
 * also supplies the verdict.
 */
#include "TPackageIntegrity.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "MyUtilsUTF8.h"
#include "TApplication.h"
#include "crypto.h"

namespace fs = std::filesystem;
using tavik_sdl2::pApp;
using tavik_sdl2::TAppParam;

namespace {

constexpr int kReadCacheAndGlobal = PARAM_CACHE | PARAM_GLOBAL;
constexpr int kReadAllScopes = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE;

TAppParam* ReferenceParam(const char* name, const char* caption, const char* description,
                          const std::string& value)
{
    return pApp->GetOrSetParam(name, value, caption, description, tavik_sdl2::PARAM_READ_MINE_WRITE_MINE,
                               true);
}

TAppParam* CoreParam(const std::string& value)
{
    return ReferenceParam("MD5_CORE", "The MD5 sum of CORE pack",
                          "The MD5 sum of the CORE pack, or empty if not calculated", value);
}

TAppParam* LastParam(const std::string& value)
{
    return ReferenceParam("MD5_LAST", "The last known MD5 sum of CORE pack",
                          "The last known MD5 sum of the CORE pack, or empty if not calculated", value);
}

// The value is set before saving, so a failed save does not stop the running check. The parameter
// must not be null.
void StoreQuietly(TAppParam* param, const std::string& value)
{
    param->SetValue(value);
    try {
        param->Save(TAppParam::DONT_LOG_CHANGE);
    } catch (...) {
        // The value stays in the cache; the next check stores it again.
    }
}

// Written by the program itself, so no outside text reaches a shell.
void AppendChangeLine(const std::string& previous, const std::string& current)
{
    TAppParam* games = pApp->GetParam("OldGamesDir", kReadAllScopes);
    const std::string folder = games ? games->AsString() : std::string();
    char stamp[64] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the time cannot be converted, the stamp stays empty and the line is still written.
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(stamp, sizeof stamp, "%a %d.%b.%Y %T", &local);
    std::ofstream log(folder + "/MD5_changes.log", std::ios::app);
    log << stamp << ": MD5 for CORE pack changed from '" << previous << "' to '" << current << "'\n";
}

} // namespace

TPackageIntegrity::TPackageIntegrity() = default;
TPackageIntegrity::~TPackageIntegrity() = default;

// Returns the first match in directory order, which is unspecified, so there should be one such
// package. The stem's first four letters match in any case, but the extension must be exactly
// ".pack": "Core_7.pack" is found and "core.PACK" is not.
std::string TPackageIntegrity::FindCorePackage() const
{
    std::error_code ec;
    if (!fs::is_directory(PackagesFolder, ec))
        return std::string();
    // The error_code forms make an unreadable folder end the loop, and with it the search, instead
    // of throwing.
    for (fs::directory_iterator it(PackagesFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const fs::path name = it->path().filename();
        if (MyUtils::ToUppercase(name.stem().string().substr(0, 4)) == "CORE" && name.extension() == ".pack")
            return it->path().string();
    }
    return std::string();
}

std::string TPackageIntegrity::BackupMD5() const
{
    const std::string package = FindCorePackage();
    if (package.empty() || !IntegrityBackup.isObject())
        return std::string();
    const std::string stem = fs::path(package).stem().string();
    // asString throws on an array or object, so the type is tested first. The key is the file name
    // without its extension, "Core_7" for "Core_7.pack".
    if (!IntegrityBackup.isMember(stem) || !IntegrityBackup[stem].isConvertibleTo(Json::stringValue))
        return std::string();
    return MyUtils::ToLowercase(IntegrityBackup[stem].asString());
}

std::string TPackageIntegrity::CalculateMD5Integrity() const
{
    // The backup's value is what the package should be, never what it is:
    // it is offered as the reference only (SaveMD5Integrity, DoIntegrityCheck).
    const std::string package = FindCorePackage();
    unsigned char digest[16];
    if (package.empty() || !crypto::Calculate_File_MD5(package, digest))
        return std::string();
    // Lower case here and in BackupMD5 lets the sums be compared as plain strings.
    return MyUtils::ToLowercase(crypto::BytesToHex(digest, sizeof digest));
}

void TPackageIntegrity::SaveMD5Integrity() const
{
    TAppParam* core = CoreParam(mMD5);
    if (core == nullptr)
        return;
    // Compared before StoreQuietly overwrites the old value, as the change could not be seen
    // afterwards.
    if (core->AsString() != mMD5)
        pApp->GenerateAction("CoreChecksumChanged", nullptr, tavik_sdl2::ACTION_ANY);
    StoreQuietly(core, mMD5);
}

// Uses two references. MD5_LAST follows each change so that it is logged once, while MD5_CORE
// decides the verdict and is not overwritten here, so a changed package keeps failing until mode 2
// records it.
bool TPackageIntegrity::DoIntegrityCheck()
{
    TAppParam* last = LastParam(mMD5);
    if (last != nullptr && last->AsString() != mMD5) {
        AppendChangeLine(last->AsString(), mMD5);
        StoreQuietly(last, mMD5);
    }
    // A reference not yet recorded is the installed one when the backup
    // names it.
    const std::string installed = BackupMD5();
    TAppParam* core = CoreParam(installed.empty() ? mMD5 : installed);
    if (core != nullptr && core->AsString() == mMD5)
        return true;
    pApp->GenerateAction("CoreChecksumFailed", nullptr, tavik_sdl2::ACTION_ANY);
    return false;
}

bool TPackageIntegrity::CheckIntegrityCheckOK()
{
    bool verdict = true;
    TAppParam* modeParam = pApp->GetParam("DO_INTEGRITY_CHECK", kReadCacheAndGlobal);
    const int64_t mode = modeParam ? modeParam->AsInteger(0) : 0;
    if (mode == 2) {
        mMD5 = CalculateMD5Integrity();
        SaveMD5Integrity();
        CalculateChildrenMD5Integrity();
        SaveChildrenMD5Integrity();
        // Mode 2 is a single request: switching to 1 makes later calls compare with the sum just
        // stored. The pointer cannot be null here, because a missing parameter gives mode 0.
        modeParam->SetValue(static_cast<int64_t>(1));
        try {
            modeParam->Save(TAppParam::LOG_CHANGE);
        } catch (...) {
        }
    } else if (mode == 1) {
        mMD5 = CalculateMD5Integrity();
        verdict = DoIntegrityCheck();
    } else {
        CheckChildrenMD5Integrity();
    }
    // Raised in every mode and after a failed comparison too, so it marks the end of the check and
    // not its success.
    pApp->GenerateAction("OnIntegrityCheck", nullptr, tavik_sdl2::ACTION_ANY);
    return verdict;
}

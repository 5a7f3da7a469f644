#pragma once
// The checksum of the station's CORE package: measured from the package file,
// kept as a reference in the configuration (MD5_CORE), followed from check to
// check (MD5_LAST) with every change written to MD5_changes.log in the games
// folder. The station application base carries it; a derived application may
// add checksums of packages of its own through the children hooks.
#include <string>

#include <json/value.h>

class TPackageIntegrity {
public:
    TPackageIntegrity();
    virtual ~TPackageIntegrity();

    // Runs the step DO_INTEGRITY_CHECK selects (0 none, 1 check, 2 record the
    // reference), raises "OnIntegrityCheck" and returns the verdict.
    bool CheckIntegrityCheckOK();

    const std::string& CurrentMD5() const { return mMD5; }

    // The station's JSON backup: a member named after the package file's
    // stem is the checksum the package was installed with.
    Json::Value IntegrityBackup;
    // Where the packages lie (relative to the working directory).
    std::string PackagesFolder = "./packages";

protected:
    // The measured checksum of the package file, lower-case hex; empty when
    // there is no package or it cannot be read.
    virtual std::string CalculateMD5Integrity() const;
    virtual void SaveMD5Integrity() const;
    virtual bool DoIntegrityCheck();
    virtual void CalculateChildrenMD5Integrity() const {}
    virtual void SaveChildrenMD5Integrity() const {}
    virtual bool CheckChildrenMD5Integrity() const { return true; }

    // The package file, or empty when there is none.
    std::string FindCorePackage() const;
    // The backup's checksum of the package (lower case); empty without one.
    std::string BackupMD5() const;

    std::string mMD5;
};

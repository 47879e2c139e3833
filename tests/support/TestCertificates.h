#pragma once
// A certificate authority and a server certificate for 127.0.0.1 and localhost, generated in
// code for this test run (valid from an hour ago for two days) and written as PEM files to a
// fresh temporary folder, removed again with the object.
//
// `Shared()` is one set for the whole test process; construct another object for a second,
// unrelated authority (a server the client must not trust).
#include <filesystem>
#include <string>

namespace TestSupport {

class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    static const TestCertificates& Shared();

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& CaFile() const { return caFile_; }
    const std::filesystem::path& ServerCertificateFile() const { return serverCertificateFile_; }
    const std::filesystem::path& ServerKeyFile() const { return serverKeyFile_; }
    const std::string& CaPem() const { return caPem_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path caFile_;
    std::filesystem::path serverCertificateFile_;
    std::filesystem::path serverKeyFile_;
    std::string caPem_;
};

}  // namespace TestSupport

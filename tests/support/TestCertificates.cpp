/*
 * Builds a small certificate chain with OpenSSL and leaves it on disk as PEM files. The
 * constructor creates the folder, then two P-256 keys, then the self-signed authority, whose name
 * and key are needed to sign the server certificate that follows. One function makes both
 * certificates, and a null issuer selects the self-signed case. The results are turned into PEM
 * text in memory before they are written, and the checked failures end in an exception from
 * Require.
 */
#include "support/TestCertificates.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace TestSupport {
namespace {

// Lets unique_ptr release the key through OpenSSL, also when Require throws halfway through the
// constructor.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(std::string("TestCertificates: ") + what);
    }
}

// `value` is in OpenSSL's configuration syntax. X509_add_ext stores a copy, so the extension made
// here is still ours to free.
void AddExtension(X509* certificate, X509V3_CTX& context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "bad extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// `issuer` null makes a self-signed certificate.
Certificate MakeCertificate(EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, const char* commonName,
                            bool authority) {
    Certificate certificate(X509_new());
    Require(certificate != nullptr, "X509_new");
    X509* x = certificate.get();
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(x, 2);
    BIGNUM* serial = BN_new();
    // 63 bits keep the serial positive within eight bytes, and random values keep certificates of
    // one issuer apart.
    BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
    BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(x));
    BN_free(serial);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 2 * 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Ornavel tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // The issuer name is copied here, so a self-signed certificate must have its own subject name
    // filled in first.
    X509_set_issuer_name(x, issuer != nullptr ? X509_get_subject_name(issuer) : name);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer != nullptr ? issuer : x, x, nullptr, nullptr, 0);
    // "hash" is computed from the public key set above. The authority identifier is read from the
    // issuer's subject identifier, so for a self-signed certificate this extension has to be added
    // first.
    AddExtension(x, context, NID_subject_key_identifier, "hash");
    AddExtension(x, context, NID_authority_key_identifier, "keyid:always");
    if (authority) {
        AddExtension(x, context, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(x, context, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(x, context, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(x, context, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(x, context, NID_ext_key_usage, "serverAuth");
        // Clients match the host they connect to against these names; a numeric address needs the
        // IP entry.
        AddExtension(x, context, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    // The signature covers the fields and extensions, so signing comes last. X509_sign returns the
    // signature's size, or 0 on failure.
    Require(X509_sign(x, issuerKey, EVP_sha256()) > 0, "X509_sign");
    return certificate;
}

// `write` gets a memory BIO and returns 1 on success. The data belongs to the BIO, so it is copied
// before the BIO is freed.
template <class Writer>
std::string ToPem(Writer write) {
    BIO* bio = BIO_new(BIO_s_mem());
    Require(bio != nullptr && write(bio) == 1, "PEM write");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    Require(static_cast<bool>(out), "cannot write a PEM file");
}

}  // namespace

TestCertificates::TestCertificates() {
    // mkdtemp replaces the X's in this string, so folder_ is taken from it afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "ornavel-certificates-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    folder_ = pattern;
    caFile_ = folder_ / "ca.pem";
    serverCertificateFile_ = folder_ / "server-certificate.pem";
    serverKeyFile_ = folder_ / "server-key.pem";

    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    Require(caKey != nullptr && serverKey != nullptr, "EVP_EC_gen");
    const Certificate ca = MakeCertificate(caKey.get(), nullptr, caKey.get(), "Ornavel test CA", true);
    const Certificate server = MakeCertificate(serverKey.get(), ca.get(), caKey.get(), "127.0.0.1", false);

    caPem_ = ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, ca.get()); });
    WriteFile(caFile_, caPem_);
    WriteFile(serverCertificateFile_, ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()); }));
    // With no cipher given, the key is written unencrypted and loads without a password.
    WriteFile(serverKeyFile_, ToPem([&](BIO* bio) {
                  return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr,
                                                  nullptr);
              }));
}

TestCertificates::~TestCertificates() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Generated on the first call and kept until the process exits.
const TestCertificates& TestCertificates::Shared() {
    static const TestCertificates shared;
    return shared;
}

}  // namespace TestSupport

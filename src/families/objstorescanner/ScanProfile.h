#pragma once

#include <string>
#include <string_view>

namespace tavdex {

/// A request that is to be posted to an object-store scanner. Only the Data element is required:
///
///     <Profile version="1">
///         <Data>the body of the post</Data>
///         <Username>...</Username> <Password>...</Password>
///         <AcceptAnyCertificateFlag/> <AcceptCertificateAlwaysFlag/>
///     </Profile>
class ScanProfile
{
public:
    /// Takes any bytes. What is no profile is not `isHttpPost`.
    explicit ScanProfile(std::string_view request) { httpPost_ = parse(request); }

    bool isHttpPost() const { return httpPost_; }
    const std::string& getData() const { return data_; }
    const std::string& getUserName() const { return userName_; }
    /// Must reach neither the log nor a store.
    const std::string& getPassword() const { return password_; }
    bool hasCredentials() const { return !userName_.empty() || !password_.empty(); }
    bool acceptAnyCertificate() const { return acceptAnyCertificate_; }
    bool acceptCertificateAlways() const { return acceptCertificateAlways_; }

private:
    bool parse(std::string_view request);

    std::string data_;
    std::string userName_;
    std::string password_;
    bool httpPost_ = false;
    bool acceptAnyCertificate_ = false;
    bool acceptCertificateAlways_ = false;
};

} // namespace tavdex

#pragma once

#include "sandbox/sandbox.h"

namespace sandbox {

inline constexpr std::string_view HUB_PATH = "/LiveHub";

/// An event for one hub connection.
struct HubMessage {
    std::string connectionId;
    std::string event;
    std::string payload;
    /// When set, only a connection that was opened with this bearer token, or with one that acts for the same account,
    /// takes the event.
    std::string bearerToken{};
};

/// The query and form fields of a request, in order, decoded into one text: a field costs its bytes and two offsets.
/// A body of 1 MiB may hold half a million empty fields, which a list of string pairs would hold in 32 MB.
class FormFields {
public:
    using Field = std::pair<std::string_view, std::string_view>;

    class Iterator {
    public:
        using value_type = Field;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const FormFields& fields, std::size_t at) : fields(&fields), at(at) {}
        Field operator*() const { return (*fields)[at]; }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        Iterator operator++(int) { return {*fields, at++}; }
        bool operator==(const Iterator& other) const { return at == other.at; }

    private:
        const FormFields* fields = nullptr;
        std::size_t at = 0;
    };

    /// Reads a query or a URL-encoded form after the fields already read. An empty piece between two "&" is no field.
    void Read(std::string_view encoded);
    std::size_t size() const { return ends.size(); }
    bool empty() const { return ends.empty(); }
    Field operator[](std::size_t index) const;
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }
    FieldList List() const;

private:
    /// Each field's name, then its value.
    std::string text;
    /// Where each field's name and value end in `text`; a field begins where the one before it ends.
    struct Ends {
        std::uint32_t name;
        std::uint32_t value;
    };
    std::vector<Ends> ends;
};

struct Request {
    std::string method;
    /// Decoded, without the query and without a trailing slash.
    std::string path;
    FormFields fields;
    /// By lower-case name.
    std::map<std::string, std::string> headers;
    /// The sandbox's own address.
    std::string baseUrl;

    /// The first field of that name, in any letter case; empty when there is none.
    std::string Field(std::string_view name) const;
    std::vector<std::string> Fields(std::string_view name) const;
    std::string Header(const std::string& name) const;
    /// The token of an "Authorization: Bearer" header; empty when there is none.
    std::string BearerToken() const;
};

struct Response {
    unsigned status = 200;
    std::string body{};
    std::string contentType = "application/json; charset=utf-8";
    FieldList headers{};
    /// Sent after the response.
    std::vector<HubMessage> pushes{};

    static Response Error(unsigned status, std::string message);
    /// The body of a refused backend call.
    static Response Refusal(std::string_view errorCode, std::string_view reason, Time now);
};

} // namespace sandbox

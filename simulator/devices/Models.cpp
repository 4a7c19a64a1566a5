#include "simulator/devices/Models.h"

#include "foundation/text/Properties.h"
#include "simulator/Wire.h"
#include "simulator/devices/Catalog.h"

#include <algorithm>
#include <utility>

namespace tavdex::simulator {
namespace {

using Kind = DeviceEvent::Kind;

class Printer : public Model
{
public:
    Reaction react(const Request& request) override
    {
        const std::string& name = request.name;
        if (name == "write") {
            print(request.bytes);
        } else if (name == "startJob") {
            closeJob();
            job().id = ++lastJobId_;
            return {makeXmlElement("JobId", compose(lastJobId_))};
        } else if (name == "endJobVisitor" && job_) {
            job_->ended = true;
        } else if (name == "flushPrintBufferVisitor" && job_) {
            job_->canceled = true;
        } else if ((name == "open" || name == "close") && request.arguments == "print") {
            closeJob();
        } else if (name == "dcSummary") {
            return {makeXmlElement("MaxWritePacketSize", compose(kMaxWritePacketSize)) +
                    makeXmlElement("NpaRevisionLevel", "010203")};
        }
        return Model::react(request);
    }

    void setRecording(Recording recording) override { recording_ = recording; }

    std::vector<PrintJob> takeJobs() override
    {
        std::vector<PrintJob> jobs = std::exchange(closedJobs_, {});
        if (job_)
            jobs.push_back(*job_);
        return jobs;
    }

protected:
    PrintJob& job() { return job_ ? *job_ : job_.emplace(); }

private:
    void print(Bytes block)
    {
        PrintJob& current = job();
        current.size += block.size();
        if (recording_ != Recording::Nothing)
            current.checksum = checksumOf(block, current.checksum);
        if (recording_ == Recording::Everything)
            current.data += asText(block);
    }

    void closeJob()
    {
        if (job_ && recording_ != Recording::Nothing) {
            job_->closed = true;
            closedJobs_.push_back(std::move(*job_));
        }
        job_.reset();
    }

    Recording recording_ = Recording::Nothing;
    std::uint32_t lastJobId_ = 0;
    std::optional<PrintJob> job_;
    std::vector<PrintJob> closedJobs_;
};

class AioPrinter : public Printer
{
public:
    Reaction react(const Request& request) override
    {
        const std::string& name = request.name;
        if (name == "aioLock" || name == "aioLegacyLock" || name == "aioSwathLock")
            return {makeXmlElement("AioLocked", "1")};
        if (name == "queryAll" || name == "cacheVisitor")
            return {npa::cacheReply().substr(npa::kHeaderSize)};
        if (name == "queryJobsCompleted")
            return {std::string(kJobsCompletedSize - npa::kHeaderSize, '\0')};
        if (name == "nulls") {
            job().canceled = true;
            return {npa::cancelAcknowledgedAlert()};
        }
        return Printer::react(request);
    }

    bool isCancelFiller(Bytes block) const override
    {
        return block.size() == kFillerSize && std::ranges::count(block, 0) == kFillerSize;
    }

private:
    /// The library knows the reply that means "all printed" by its size.
    static constexpr std::size_t kJobsCompletedSize = 26;
    static constexpr int kFillerSize = 4096;
};

class LaserPrinter : public Printer
{
public:
    explicit LaserPrinter(bool speaksNpa) : speaksNpa_(speaksNpa) {}

    Reaction react(const Request& request) override
    {
        if (request.name == "getNpaModeVisitor")
            return {bytesOf({speaksNpa_, 0, 0, 0})};
        return Printer::react(request);
    }

private:
    bool speaksNpa_;
};

class EscScanner : public Model
{
public:
    Reaction react(const Request& request) override
    {
        Reaction reaction = Model::react(request);
        const auto send = [&](std::string record) { reaction.events.push_back({Kind::Data, std::move(record)}); };

        // Not at "HScanGo", whose reply these records might overtake.
        if (request.name == "startJobScanner") {
            for (const char* band : kScanBands)
                send(esc::statusRecord(esc::kScanning, band));
            send(esc::statusRecord(esc::kScanDone));
        } else if (request.name == "HScanAbort") {
            send(esc::statusRecord(esc::kScanAborted));
        }
        return reaction;
    }
};

class ObjStoreScanner : public Model
{
public:
    Reaction react(const Request& request) override
    {
        if (request.name == "getIpInfoVisitor")
            return {kHostInfo};
        if (request.name == "getTcpConnectedStatus")
            return {makeXmlElement("Listening", "1")};
        if (request.name == "post")
            return {asText(request.bytes) == "GETADFSTATUS" ? kAdfStatus : kPostAccepted};
        return Model::react(request);
    }

    std::vector<DeviceEvent> use() const override
    {
        std::vector<DeviceEvent> page;
        for (const char* band : kScanBands)
            page.push_back({Kind::Data, band});
        return page;
    }
};

class Hid : public Model
{
public:
    std::vector<DeviceEvent> use() const override { return {{Kind::Data, kButtonReport}}; }
};

class CardReader : public Model
{
public:
    std::vector<DeviceEvent> use() const override
    {
        return {{Kind::Report, kCardReport}, {Kind::AsyncData, kCardData}};
    }
};

} // namespace

std::unique_ptr<Model> Model::make(const std::string& properties)
{
    const std::string family = PropertyAccessor::findString(properties, property::Device).value_or("");
    if (family == NYX_FAMILY_KEL_PRINTER)
        return std::make_unique<AioPrinter>();
    if (family == NYX_FAMILY_ORV_PRINTER)
        return std::make_unique<LaserPrinter>(findXmlElement(properties, "SpeaksNpa") != "0");
    if (family == NYX_FAMILY_KEL_SCANNER)
        return std::make_unique<EscScanner>();
    if (family == NYX_FAMILY_ORV_SCANNER)
        return std::make_unique<ObjStoreScanner>();
    if (family == NYX_FAMILY_KEL_HID)
        return std::make_unique<Hid>();
    if (family == NYX_FAMILY_KEL_CARD_READER)
        return std::make_unique<CardReader>();
    return std::make_unique<Model>();
}

Reaction Model::react(const Request& request)
{
    if (!request.timeout)
        return {};
    if (const auto packet = npa::parse(request.bytes))
        return {std::string(request.name == "raw" ? packet->body : "")};
    return {request.name == "raw" ? compose(kEchoPrefix, asText(request.bytes)) : kAck};
}

} // namespace tavdex::simulator

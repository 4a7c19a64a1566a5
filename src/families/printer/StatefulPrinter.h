#pragma once

#include "devices/StateMachine.h"
#include "families/printer/BasicPrinter.h"
#include "foundation/log/Log.h"

namespace tavdex {

/// A printer that hands every open, close, job step and exchange to its current `State`, a `PrinterState<Owner>`.
template <class Owner, class State>
class StatefulPrinter : public BasicPrinter, public StateMachine<Owner, State>
{
public:
    Status doOpen() override { return this->forward(&State::doOpen); }
    Status doClose() override { return this->forward(&State::doClose); }
    Status doExchangeBidi(Data& request, Data& response) override
    {
        return this->forward(&State::doExchangeBidi, request, response);
    }
    Status doStartJob(JobInfo& job) override { return this->forward(&State::doStartJob, job); }
    Status doPrint(Data& data) override { return this->forward(&State::doPrint, data); }
    Status doEndJob() override { return this->forward(&State::doEndJob); }
    Status doCancelPrint() override { return this->forward(&State::doCancelPrint); }

    /// Whether that job is still in progress, and in that state.
    bool isStill(JobNumber job, const State& state) const { return getJobNumber() == job && this->isIn(state); }

protected:
    using BasicPrinter::BasicPrinter;

    /// Takes no lock, so that it does not wait for a job's step.
    Status reportState(std::uint32_t& code, TracedCall& trace) const
    {
        code = this->getState().getStateCode();
        trace.setResultText("ERROR_SUCCESS, state=", code);
        return ERROR_SUCCESS;
    }
};

/// The state switch of both families.
template <class Owner, class State>
void setPrinterState(StatefulPrinter<Owner, State>& printer, std::type_identity_t<State>& state)
{
    printer.setState(state);
}

} // namespace tavdex

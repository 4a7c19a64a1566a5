#pragma once

#include "foundation/Data.h"

namespace tavdex {

/// One event of a device, on its way to the clients. The client header names the categories and their ids.
class Notification
{
public:
    Notification() = default;
    Notification(std::uint32_t category, std::uint32_t notificationId, const Data& data = Data())
        : category_(category), notificationId_(notificationId), data_(data)
    {}

    DeviceHandle getHandle() const { return handle_; }
    void setHandle(DeviceHandle handle) { handle_ = handle; }
    std::uint32_t getCategory() const { return category_; }
    void setCategory(std::uint32_t category) { category_ = category; }
    std::uint32_t getNotificationId() const { return notificationId_; }
    void setNotificationId(std::uint32_t id) { notificationId_ = id; }
    Data& getData() { return data_; }
    const Data& getData() const { return data_; }
    void setData(const Data& data) { data_ = data; }

private:
    DeviceHandle handle_ = 0;
    std::uint32_t category_ = 0;
    std::uint32_t notificationId_ = 0;
    Data data_;
};

} // namespace tavdex

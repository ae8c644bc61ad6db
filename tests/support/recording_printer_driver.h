#pragma once

#include "framework/printing/printer_driver.h"
#include "support/recording_device_context.h"

#include <memory>
#include <string>
#include <vector>

namespace kmf {

// A driver for tests: its device contexts record into one Recording, and it
// notes every setup it was asked for.
class RecordingPrinterDriver : public PrinterDriver {
public:
    struct SetupCall {
        const QWidget* parent;
        std::string device;
        std::string port;
    };

    explicit RecordingPrinterDriver(std::shared_ptr<Recording> recording, bool hasDeviceMode = true)
        : recording_(std::move(recording)), hasDeviceMode_(hasDeviceMode)
    {}

    bool HasDeviceMode() const override { return hasDeviceMode_; }
    void DeviceMode(QWidget* parent, std::string_view device, std::string_view port) override
    {
        setups.push_back({parent, std::string(device), std::string(port)});
    }
    // A device the driver refuses gets no device context.
    std::unique_ptr<DeviceContext> CreateDC(std::string_view device, std::string_view port) override
    {
        opened.push_back(std::string(device) + "|" + std::string(port));
        if (refuseDevice)
            return nullptr;
        return std::make_unique<RecordingDeviceContext>(recording_);
    }

    std::vector<SetupCall> setups;
    std::vector<std::string> opened;  // "device|port"
    bool refuseDevice = false;

private:
    std::shared_ptr<Recording> recording_;
    bool hasDeviceMode_;
};

}  // namespace kmf

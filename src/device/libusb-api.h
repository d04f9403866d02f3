#pragma once

#include <libusb.h>

#include <cstdint>

// The few libusb-1.0 calls that the USB bulk transport makes, behind an
// interface so that the transport can run against a stand-in device.
// Each operation has the meaning, arguments and result of the libusb
// function of the same name.
class LibusbApi {
public:
    virtual ~LibusbApi() = default;

    virtual int init(libusb_context** cx) = 0;
    virtual void exit(libusb_context* cx) = 0;
    virtual libusb_device_handle* openDeviceWithVidPid(libusb_context* cx, std::uint16_t vendorId,
                                                       std::uint16_t productId) = 0;
    virtual int kernelDriverActive(libusb_device_handle* devh, int interfaceNumber) = 0;
    virtual int detachKernelDriver(libusb_device_handle* devh, int interfaceNumber) = 0;
    virtual int claimInterface(libusb_device_handle* devh, int interfaceNumber) = 0;
    virtual int bulkTransfer(libusb_device_handle* devh, unsigned char endpoint, unsigned char* data, int length,
                             int* transferred, unsigned int timeoutMs) = 0;
    virtual void close(libusb_device_handle* devh) = 0;
};

// The calls made on libusb itself. Stateless; safe from any thread as far
// as libusb is.
class RealLibusbApi : public LibusbApi {
public:
    int init(libusb_context** cx) override;
    void exit(libusb_context* cx) override;
    libusb_device_handle* openDeviceWithVidPid(libusb_context* cx, std::uint16_t vendorId,
                                               std::uint16_t productId) override;
    int kernelDriverActive(libusb_device_handle* devh, int interfaceNumber) override;
    int detachKernelDriver(libusb_device_handle* devh, int interfaceNumber) override;
    int claimInterface(libusb_device_handle* devh, int interfaceNumber) override;
    int bulkTransfer(libusb_device_handle* devh, unsigned char endpoint, unsigned char* data, int length,
                     int* transferred, unsigned int timeoutMs) override;
    void close(libusb_device_handle* devh) override;
};

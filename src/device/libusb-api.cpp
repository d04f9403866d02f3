/*
 * Forwards each LibusbApi operation straight to the libusb function of the same name. Arguments
 * and results pass through unchanged, and no state is kept here.
 */
#include "libusb-api.h"

int RealLibusbApi::init(libusb_context** cx) { return libusb_init(cx); }

void RealLibusbApi::exit(libusb_context* cx) { libusb_exit(cx); }

// libusb returns a null handle when no matching device could be opened. No error code is added
// here.
libusb_device_handle* RealLibusbApi::openDeviceWithVidPid(libusb_context* cx, std::uint16_t vendorId,
                                                          std::uint16_t productId)
{
    return libusb_open_device_with_vid_pid(cx, vendorId, productId);
}

int RealLibusbApi::kernelDriverActive(libusb_device_handle* devh, int interfaceNumber)
{
    return libusb_kernel_driver_active(devh, interfaceNumber);
}

int RealLibusbApi::detachKernelDriver(libusb_device_handle* devh, int interfaceNumber)
{
    return libusb_detach_kernel_driver(devh, interfaceNumber);
}

int RealLibusbApi::claimInterface(libusb_device_handle* devh, int interfaceNumber)
{
    return libusb_claim_interface(devh, interfaceNumber);
}

int RealLibusbApi::bulkTransfer(libusb_device_handle* devh, unsigned char endpoint, unsigned char* data, int length,
                                int* transferred, unsigned int timeoutMs)
{
    return libusb_bulk_transfer(devh, endpoint, data, length, transferred, timeoutMs);
}

// The handle must not be used after this call.
void RealLibusbApi::close(libusb_device_handle* devh) { libusb_close(devh); }

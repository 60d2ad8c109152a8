/*
 * Picks certain bus messages by code, reads the text each carries and sends it to the host. The
 * inherited Start registers it on the global topic, after which OnEvt does the filtering and
 * sending.
 */
#include "framework/platform/CommonPlatInterfaceMgr.h"

#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"

namespace rf {

CommonPlatInterfaceMgr::CommonPlatInterfaceMgr() {
    Instance = this;
}

CommonPlatInterfaceMgr::~CommonPlatInterfaceMgr() {
    // An older object destroyed after a newer one was made must not clear the newer one's pointer.
    if (Instance == this) Instance = nullptr;
}

void CommonPlatInterfaceMgr::Awake() {
    Instance = this;
}

bool CommonPlatInterfaceMgr::IsForwarded(Evts code) {
    switch (code) {
        case Evts::MsgStr_Status_Init:
        case Evts::MsgStr_Status_Load_Game:
        case Evts::MsgStr_Status_Login:
        case Evts::MsgStr_Status_MainMenu:
        case Evts::ExecUrl:
        case Evts::AD_AdsInnerClick:
        case Evts::ErrReport:
        case Evts::MsgStr_PlayerDataSaved:
            return true;
        default:
            return false;
    }
}

void CommonPlatInterfaceMgr::OnEvt(GameMsg* msg) {
    if (!msg || !IsForwarded(msg->name)) return;
    // These two codes have readers of their own; the rest share ReadHostText. When the reader
    // yields no value nothing is sent, whereas an empty text is still sent, as null.
    std::optional<std::string> text = msg->name == Evts::ExecUrl     ? ReadExecUrl(*msg)
                                      : msg->name == Evts::ErrReport ? ReadErrReport(*msg)
                                                                     : ReadHostText(*msg, msg->name);
    if (text) SendPlatformMsg(msg->name, {TextOf(*text), std::nullopt, std::nullopt});
}

}  // namespace rf

/*
 * Keeps the AI priority profiles of one protocol version and the index of the selected one. User
 * edits end in changed(), which the constructor ties to send(). Profiles the device reports only
 * move the selection and raise aiChanged(), so they are never sent back.
 */
#include "ai-prior-handler.h"

#include "ai-prior-msg.h"

#include <algorithm>
#include <memory>

AiPriorHandler::AiPriorHandler(QObject* parent) : QObject(parent)
{
    connect(this, &AiPriorHandler::changed, this, &AiPriorHandler::send);
}

QString AiPriorHandler::shortName() const
{
    return hasSelection() ? QString::fromStdString(AiPrior(aiPriros[vecPos]).getShortName()) : QString();
}

int AiPriorHandler::getProto() const { return static_cast<int>(proto); }

void AiPriorHandler::setProto(int p)
{
    if (p == static_cast<int>(proto) || !vocabulary::has<ProtoEnum>(p))
        return;
    proto = static_cast<ProtoEnum>(p);
    aiPriros = Proto(proto).getAiPriors();
    vecPos = 0;
    emit aiChanged();
}

void AiPriorHandler::nextAiPrior()
{
    // Counted in size_t so the step cannot wrap the uint8_t. With three profiles, index 2 gives 3,
    // which wraps to 0. An empty list also yields 0, which hasSelection() rejects.
    const std::size_t next = static_cast<std::size_t>(vecPos) + 1;
    vecPos = next >= aiPriros.size() ? 0 : static_cast<uint8_t>(next);
    emit aiChanged();
}

void AiPriorHandler::setAiPrior(QString aiPrior)
{
    const auto value = AiPrior::getEnumValue(aiPrior.toStdString());
    if (!value)
        return;
    // A known name that the list lacks keeps the selection as it is, yet changed() still sends the
    // current one.
    select(*value);
    emit aiChanged();
    emit changed();
}

QString AiPriorHandler::enumAiPrior() const
{
    return hasSelection() ? QString::fromStdString(AiPrior(aiPriros[vecPos]).name()) : QString();
}

void AiPriorHandler::accept(MsgHolder holder)
{
    const auto received = holder.getMsg();
    if (!received || received->getType() != MsgTypeEnum::AI_PRIOR)
        return;
    select(std::static_pointer_cast<AiPriorMsg>(received)->getAiPrior());
    emit aiChanged();
}

void AiPriorHandler::select(AiPriorEnum prior)
{
    // The lists come from the version table and are short: the index fits.
    const auto it = std::find(aiPriros.begin(), aiPriros.end(), prior);
    if (it != aiPriros.end())
        vecPos = static_cast<uint8_t>(it - aiPriros.begin());
}

void AiPriorHandler::send()
{
    if (!hasSelection())
        return;
    emit gotMsg(MsgHolder(std::make_shared<AiPriorMsg>(AiPriorMsgBuilder().aiPrior(aiPriros[vecPos]).build())));
}

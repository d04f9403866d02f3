#pragma once

#include "ai-prior.h"
#include "msg-holder.h"
#include "proto.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

// The AI priority profile ("aiPriorHndlr"): the profiles the detector's
// protocol version offers, the selected one, and an AI_PRIOR sent with it
// when the documents raise changed(). GUI thread only.
class AiPriorHandler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString shortName READ shortName NOTIFY aiChanged)
    Q_PROPERTY(int proto READ getProto WRITE setProto NOTIFY protoChanged)
    Q_PROPERTY(QString enumAiPrior READ enumAiPrior NOTIFY aiChanged)

public:
    explicit AiPriorHandler(QObject* parent = nullptr);

    // Russian short name of the selected profile; empty with no profiles.
    QString shortName() const;
    // -1 until a version is written.
    int getProto() const;
    // A new version (ordinal 0 to 3) loads its profiles and selects the first;
    // the same version again, or one outside the vocabulary, does nothing.
    void setProto(int p);

    // Selects the next profile, wrapping; does not send.
    Q_INVOKABLE void nextAiPrior();
    // Selects the profile named by its exact wire name when the list holds it,
    // then sends; a text that names no profile does nothing.
    Q_INVOKABLE void setAiPrior(QString aiPrior);
    // Wire name of the selected profile; empty with no profiles.
    Q_INVOKABLE QString enumAiPrior() const;

public slots:
    // An AI_PRIOR's profile becomes the selection when the list holds it.
    void accept(MsgHolder holder);

signals:
    void changed();
    void gotMsg(MsgHolder msg);
    void aiChanged();
    void protoChanged();

private:
    // Runs on changed(): an AI_PRIOR with the selection, none with no profiles.
    void send();
    bool hasSelection() const { return vecPos < aiPriros.size(); }
    // Selects the profile when the list holds it.
    void select(AiPriorEnum prior);

    // No version yet: the first one written loads its list.
    ProtoEnum proto = static_cast<ProtoEnum>(-1);
    uint8_t vecPos = 0;
    std::vector<AiPriorEnum> aiPriros{AiPriorEnum::NONE};
};

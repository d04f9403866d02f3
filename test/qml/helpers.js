.pragma library

// Message texts and item look-ups shared by the document tests.

// A CONFIG text: a Q4 detector with one band unless the fields say otherwise.
function config(fields) {
    var msg = {
        "type": "CONFIG", "proto": "Q4", "indLed": true, "indSnd": false, "indVibro": false,
        "indLedLvl": 75, "indSndLvl": 100, "mode": "BASE", "wifiDet": true, "uavDet": true,
        "ranges": ["STD_2400"], "hwVers": "hw-1", "fwVers": "fw-1", "bootVers": "boot-1",
        "md5Serial": "serial-1", "atten": 0
    }
    for (var key in fields)
        msg[key] = fields[key]
    return JSON.stringify(msg)
}

function configQ5(fields) {
    var msg = {
        "type": "CONFIG_Q5", "voiceEn": false, "dispLvl": 50, "dispOffTime": 60, "indHeadLvl": 30,
        "indHeadMode": "SOUND", "btEn": false, "btPowerDbm": 0, "voiceDbLvl": -94
    }
    for (var key in fields)
        msg[key] = fields[key]
    return JSON.stringify(msg)
}

function aiPrior(name) {
    return JSON.stringify({ "type": "AI_PRIOR", "aiPrior": name })
}

// The top-most item above an item: where the documents put their dialogs.
function topItem(item) {
    while (item.parent)
        item = item.parent
    return item
}

// The messages sent of one type.
function sentOfType(service, type) {
    return service.sent().filter(function (msg) { return msg.type === type })
}

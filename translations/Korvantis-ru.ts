<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ApplicationContents</name>
    <message>
        <location filename="../qml/ApplicationContents.qml" line="15"/>
        <source>Norvaxe 6</source>
        <translation>Norvaxe 6</translation>
    </message>
    <message>
        <location filename="../qml/ApplicationContents.qml" line="16"/>
        <source>Norvaxe 7</source>
        <translation>Norvaxe 7</translation>
    </message>
</context>
<context>
    <name>ButtonLayout</name>
    <message>
        <location filename="../qml/menu/ButtonLayout.qml" line="87"/>
        <source>Wait</source>
        <translation>Ждите</translation>
    </message>
    <message>
        <location filename="../qml/menu/ButtonLayout.qml" line="87"/>
        <source>Mask</source>
        <translation>Маска</translation>
    </message>
    <message>
        <location filename="../qml/menu/ButtonLayout.qml" line="100"/>
        <source>Fabric settings</source>
        <translation>Заводские настройки</translation>
    </message>
</context>
<context>
    <name>ConfigFragment</name>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="42"/>
        <source>Efficient</source>
        <translation>Экономичный</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="43"/>
        <source>Standard</source>
        <translation>Стандартный</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="44"/>
        <source>Automatic</source>
        <translation>Автоматический</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="45"/>
        <source>Continuous</source>
        <translation>Непрерывный</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="51"/>
        <source>AIDefault</source>
        <translation>Оптимальный</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="52"/>
        <source>Mode &quot;Field&quot;</source>
        <translation>Режим «Поле»</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="53"/>
        <source>Mode &quot;City&quot;</source>
        <translation>Режим «Город»</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="59"/>
        <source>Early (-99)</source>
        <translation>Раннее (-99)</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="60"/>
        <source>Medium (-94)</source>
        <translation>Среднее (-94)</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="61"/>
        <source>Late (-88)</source>
        <translation>Позднее (-88)</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="67"/>
        <source>Disconnected</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="68"/>
        <location filename="../qml/fragments/ConfigFragment.qml" line="220"/>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="69"/>
        <source>EW management</source>
        <translation>Управление РЭБ</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="107"/>
        <source>Detection</source>
        <translation>Обнаружение</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="115"/>
        <source>Scan mode</source>
        <translation>Режим сканирования</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="116"/>
        <source>Radioscan frequence</source>
        <translation>Частота радиосканирования</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="123"/>
        <source>AI mode</source>
        <translation>Режим ИИ</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="124"/>
        <source>AI mode configure</source>
        <translation>Настройка режима ИИ</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="138"/>
        <source>Alarm</source>
        <translation>Оповещение</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="147"/>
        <source>Voice alarm</source>
        <translation>Голосовое оповещение</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="148"/>
        <source>Speak detection results</source>
        <translation>Озвучивать результаты обнаружения</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="162"/>
        <source>Alarm level</source>
        <translation>Уровень оповещения</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="163"/>
        <source>Speech alert with signal level specified and higher</source>
        <translation>Голосовое оповещение при заданном уровне сигнала и выше</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="174"/>
        <source>Sound volume</source>
        <translation>Громкость звука</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="175"/>
        <source>Alarm sound volume</source>
        <translation>Громкость звукового оповещения</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="193"/>
        <source>Headphones volume</source>
        <translation>Громкость наушников</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="194"/>
        <source>3.5 mm headphones volume</source>
        <translation>Громкость наушников 3,5 мм</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="211"/>
        <source>Headphones output</source>
        <translation>Выход на наушники</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="212"/>
        <source>3.5 mm headphones output mode</source>
        <translation>Режим выхода на наушники 3,5 мм</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="221"/>
        <source>Sound alarm</source>
        <translation>Звуковое оповещение</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="236"/>
        <source>Vibro</source>
        <translation>Вибро</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="237"/>
        <source>Vibro alarm</source>
        <translation>Виброоповещение</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="263"/>
        <source>Interface</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="273"/>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="274"/>
        <source>Indication brightness</source>
        <translation>Яркость индикации</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="297"/>
        <source>Display timeout</source>
        <translation>Тайм-аут дисплея</translation>
    </message>
    <message>
        <location filename="../qml/fragments/ConfigFragment.qml" line="298"/>
        <source>Shut off the display for inactivity in seconds</source>
        <translation>Отключение дисплея при бездействии, в секундах</translation>
    </message>
</context>
<context>
    <name>HelpFragment</name>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="22"/>
        <source>Efficient</source>
        <translation>Экономичный</translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="23"/>
        <source>Base</source>
        <translation>Базовый</translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="24"/>
        <source>Automatic</source>
        <translation>Автоматический</translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="25"/>
        <source>Continuous</source>
        <translation>Непрерывный</translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="31"/>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="31"/>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="76"/>
        <source>Mode: </source>
        <translation>Режим: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="89"/>
        <source>Frequency bands: </source>
        <translation>Диапазоны частот: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="127"/>
        <source>Indication brightness: </source>
        <translation>Яркость индикации: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="139"/>
        <source>Headphones volume: </source>
        <translation>Громкость наушников: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="151"/>
        <source>LED indication: </source>
        <translation>Светоиндикация: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="163"/>
        <source>Sound indication: </source>
        <translation>Звуковая индикация: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="175"/>
        <source>Vibration: </source>
        <translation>Вибрация: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="187"/>
        <source>Wi-Fi scanning: </source>
        <translation>Сканирование Wi-Fi: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="205"/>
        <source>Hardware: </source>
        <translation>Аппаратура: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="212"/>
        <source>Bootloader: </source>
        <translation>Загрузчик: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="219"/>
        <source>Firmware: </source>
        <translation>Прошивка: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="226"/>
        <source>Application: </source>
        <translation>Приложение: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="233"/>
        <source>Serial number: </source>
        <translation>Серийный номер: </translation>
    </message>
    <message>
        <location filename="../qml/fragments/HelpFragment.qml" line="250"/>
        <source>Manual</source>
        <translation>Руководство</translation>
    </message>
</context>
<context>
    <name>LegendLayout</name>
    <message>
        <location filename="../qml/menu/LegendLayout.qml" line="22"/>
        <source>DIG</source>
        <translation>ЦИФ</translation>
    </message>
</context>
<context>
    <name>MainLinuxWindow</name>
    <message>
        <location filename="../qml/MainLinuxWindow.qml" line="12"/>
        <source>Norvaxe</source>
        <translation>Norvaxe</translation>
    </message>
    <message>
        <location filename="../qml/MainLinuxWindow.qml" line="63"/>
        <source>No PDF viewer was found</source>
        <translation>Не найдена программа для просмотра PDF</translation>
    </message>
</context>
<context>
    <name>MainPage</name>
    <message>
        <location filename="../qml/pages/MainPage.qml" line="136"/>
        <source>language</source>
        <translation>ru</translation>
    </message>
</context>
<context>
    <name>SettingsLayout</name>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="26"/>
        <source>Low</source>
        <translation>Низ.</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="27"/>
        <source>Mid</source>
        <translation>Сред.</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="28"/>
        <source>High</source>
        <translation>Выс.</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="35"/>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="36"/>
        <source>Default</source>
        <translation>Оптим</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="37"/>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="38"/>
        <source>City</source>
        <translation>Город</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="39"/>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="116"/>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="130"/>
        <source>Vibro</source>
        <translation>Вибро</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="158"/>
        <source>Dig</source>
        <translation>Циф</translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="179"/>
        <source>Sens: </source>
        <translation>Чувств.: </translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="192"/>
        <source>AI: </source>
        <translation>ИИ: </translation>
    </message>
    <message>
        <location filename="../qml/menu/SettingsLayout.qml" line="207"/>
        <source>Share</source>
        <translation>Поделиться</translation>
    </message>
</context>
</TS>

/* Demo rows for a station that runs beside the master simulator: the wheel
   source WHEEL_1 online on 127.0.0.1 (port 6666; the system link and the
   clock are on the same address) and the KORVA style. Applied by
   scripts/run-station.sh when it builds the run's database. */

INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, INSTANCE_MAC_ADDRESS,
                       INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_SUPPORTED_FEATURES,
                       INSTANCE_LAST_UPDATE_TIMESTAMP)
  VALUES ('WHEEL_1', 'WHEEL', 1, 'ONLINE', 'DEMO-WHEEL-1', '127.0.0.1', 6666, 'RNG;', CURRENT_TIMESTAMP);

INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'TERMINAL_FLAVOUR', 'KORVA');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'MASTER_PC_IP', '127.0.0.1');

/* The demo's money and venue: the currency shown on screen and printed on
   tickets, and the ticket's venue lines. */
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'BILL_CURRENCY', 'EUR');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'TICKET_LOCATION', 'Demo Casino');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'TICKET_ADDRESS_1', '1 Harbour Street');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'TICKET_ADDRESS_2', 'Port Town');

COMMIT;

/* Two operator keys for the demo's key reader (tools/device-sim/operator-key):
   the attendant's card with the attendant rights (pay in and out, periodic
   counters, event and games logs, unlock) and the technician's card with
   every right. The codes are the cards' identifiers as the reader reads them. */
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'KEY_1_CODE', '17-34-51-68-85-102-119');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'KEY_1_RIGHTS', 'nyyyynnnyynynnyynyyynnnnnnnynnnnnnyynnnnnnnnnnnnnn');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'KEY_1_DESC', 'Attendant');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'KEY_1_COUNTER_ID', '1');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'KEY_2_CODE', '153-136-119-102-85-68-51');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'KEY_2_RIGHTS', 'yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyynyyyy');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'KEY_2_DESC', 'Technician');
INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE)
  VALUES ('GLOBAL', 'KEY_2_COUNTER_ID', '2');

COMMIT;

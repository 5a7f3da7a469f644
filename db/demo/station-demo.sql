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

COMMIT;

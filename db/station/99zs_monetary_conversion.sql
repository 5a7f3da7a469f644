/* What each money source of a station is worth, as its setup page last
   stored it: one row per bill channel (2000 to 2026), per credit kind of the
   key, AFT and ticket transfers (1001 to 1013) and per coin channel (3000 to
   3999). The rows of a station are replaced together in one transaction, so
   a reader sees the old set or the new one. MON_VALUE is in currency units
   (a coin's to the cent); the coefficient is the credits it is worth. */

CREATE TABLE MONETARY_CONVERSION (
  CLIENT_IP          VARCHAR(64) NOT NULL,
  MON_C_ID           INTEGER NOT NULL,
  MON_C_COEFFICIENT  NUMERIC(18,6) NOT NULL,
  MON_DESCRIPTION    VARCHAR(80),
  MON_VALUE          NUMERIC(18,2) NOT NULL,
  MON_CURRENCY       VARCHAR(32),
  MON_CREDIT_TYPE    SMALLINT NOT NULL CHECK (MON_CREDIT_TYPE IN (10, 11, 12)),
  CONSTRAINT PK_MONETARY_CONVERSION PRIMARY KEY (CLIENT_IP, MON_C_ID)
);

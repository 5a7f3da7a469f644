/* The jackpot wins of this station as it paid them: one row per won share.
   The row is written in the transaction of the share's pay-in, so a share
   is paid once however often its pay-in is tried. A share that could not be
   paid stays here as 'ATTENDANT' (and the station locked) until an attendant
   pays it. */

CREATE TABLE JACKPOT_WINS (
  WIN_ID      BIGINT NOT NULL PRIMARY KEY,
  CLIENT_IP   VARCHAR(64) NOT NULL,
  LEVEL_NAME  VARCHAR(40) NOT NULL,
  GAME_ID     BIGINT DEFAULT 0 NOT NULL,
  WIN_CENTS   BIGINT NOT NULL,
  CREDITS     BIGINT NOT NULL,
  STATUS      VARCHAR(20) NOT NULL,
  CREATED     TIMESTAMP DEFAULT CURRENT_TIMESTAMP
);

CREATE INDEX IDX_JACKPOT_WINS_STATUS ON JACKPOT_WINS (CLIENT_IP, STATUS);

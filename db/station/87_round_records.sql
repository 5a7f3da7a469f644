/* One record per round, also when the master gives a new round the id of an
   earlier one: the round's record starts afresh when its bets open again,
   the station's saved bets tell which round they were placed in, and a
   settled round is marked so that a restart settles it no second time (a
   lost round books no transfer that could say so). */

ALTER TABLE BETS_HISTORY ADD WINS_PAID_AT TIMESTAMP;

COMMIT;

SET TERM ^ ;

/* Bets open (phases 20 to 24) on a round that had closed its bets, drawn its
   number or ended: the master reuses the id for a new round. */
CREATE OR ALTER PROCEDURE SRV_SAVE_STATE (I_GAME_ID BIGINT, I_GAME_STEP SMALLINT, I_WIN_NUMBER SMALLINT)
RETURNS (RESULT INTEGER)
AS
BEGIN
  IF (I_GAME_STEP BETWEEN 20 AND 24) THEN
    UPDATE GAME_PHASE_DATA SET
      GAME_OPENED = CURRENT_TIMESTAMP,
      WIN_NUM = NULL,
      GAME_CLOSED = NULL,
      GAME_P30_START = NULL
    WHERE GAME_ID = :I_GAME_ID
      AND (GAME_STEP >= 30 OR WIN_NUM IS NOT NULL OR GAME_CLOSED IS NOT NULL);
  UPDATE GAME_PHASE_DATA SET
    GAME_STEP = :I_GAME_STEP,
    WIN_NUM = IIF(:I_WIN_NUMBER >= 0, :I_WIN_NUMBER, WIN_NUM),
    GAME_P30_START = IIF(:I_GAME_STEP = 30 AND GAME_P30_START IS NULL, CURRENT_TIMESTAMP, GAME_P30_START)
  WHERE GAME_ID = :I_GAME_ID;
  RESULT = IIF(ROW_COUNT = 0, -1, 0);
  SUSPEND;
END^

/* The station's saved bets of a game id: whether there are any, whether
   their round was settled, and whether they were saved before the round
   now recorded under that id began (an earlier round with the same id). */
CREATE OR ALTER PROCEDURE C_ROUND_OF_BETS (I_CLIENT VARCHAR(64), I_GAME_ID BIGINT)
RETURNS (RES_SAVED INTEGER, RES_SETTLED INTEGER, RES_EARLIER_ROUND INTEGER)
AS
DECLARE VARIABLE V_SAVED_AT TIMESTAMP;
DECLARE VARIABLE V_PAID_AT TIMESTAMP;
DECLARE VARIABLE V_OPENED TIMESTAMP;
BEGIN
  RES_SAVED = 0;
  RES_SETTLED = 0;
  RES_EARLIER_ROUND = 0;
  FOR SELECT SAVED_AT, WINS_PAID_AT FROM BETS_HISTORY
      WHERE GAME_ID = :I_GAME_ID AND CLIENT_IP = :I_CLIENT
      INTO :V_SAVED_AT, :V_PAID_AT
  DO
  BEGIN
    RES_SAVED = 1;
    IF (V_PAID_AT IS NOT NULL) THEN
      RES_SETTLED = 1;
    V_OPENED = NULL;
    SELECT GAME_OPENED FROM GAME_PHASE_DATA WHERE GAME_ID = :I_GAME_ID INTO :V_OPENED;
    IF (V_OPENED IS NOT NULL AND V_SAVED_AT < V_OPENED) THEN
      RES_EARLIER_ROUND = 1;
  END
  SUSPEND;
END^

/* Marks the station's round settled (its win, or its loss, booked). */
CREATE OR ALTER PROCEDURE C_SETTLE_ROUND (I_CLIENT VARCHAR(64), I_GAME_ID BIGINT)
RETURNS (RESULT INTEGER)
AS
BEGIN
  UPDATE BETS_HISTORY SET WINS_PAID_AT = CURRENT_TIMESTAMP
    WHERE GAME_ID = :I_GAME_ID AND CLIENT_IP = :I_CLIENT AND WINS_PAID_AT IS NULL;
  RESULT = 0;
  SUSPEND;
END^

SET TERM ; ^

COMMIT;

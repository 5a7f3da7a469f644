/* A round is told apart from a later round under the same game id by what
   the master had drawn before it: the station keeps the master's last win
   numbers, as they were when it registered in the round, with its
   registration. A game's recorded win number is its first round's and is
   never replaced; only a pocket of a wheel (0 to 37) is recorded. */

ALTER TABLE GAME_CLIENTS ADD ROUND_KEY VARCHAR(255);

COMMIT;

SET TERM ^ ;

/* Bets opening (phases 20 to 24) after any other phase, or on a closed game,
   start the round afresh: its start and its phase-30 time are new. */
CREATE OR ALTER PROCEDURE SRV_SAVE_STATE (I_GAME_ID BIGINT, I_GAME_STEP SMALLINT, I_WIN_NUMBER SMALLINT)
RETURNS (RESULT INTEGER)
AS
BEGIN
  IF (I_GAME_STEP BETWEEN 20 AND 24) THEN
    UPDATE GAME_PHASE_DATA SET
      GAME_OPENED = CURRENT_TIMESTAMP,
      GAME_CLOSED = NULL,
      GAME_P30_START = NULL
    WHERE GAME_ID = :I_GAME_ID
      AND (GAME_STEP NOT BETWEEN 20 AND 24 OR GAME_CLOSED IS NOT NULL);
  UPDATE GAME_PHASE_DATA SET
    GAME_STEP = :I_GAME_STEP,
    WIN_NUM = IIF(WIN_NUM IS NULL AND :I_WIN_NUMBER BETWEEN 0 AND 37, :I_WIN_NUMBER, WIN_NUM),
    GAME_P30_START = IIF(:I_GAME_STEP = 30 AND GAME_P30_START IS NULL, CURRENT_TIMESTAMP, GAME_P30_START)
  WHERE GAME_ID = :I_GAME_ID;
  RESULT = IIF(ROW_COUNT = 0, -1, 0);
  SUSPEND;
END^

/* C_REG, and the round key kept with the registration (NULL: none known). */
CREATE OR ALTER PROCEDURE C_REG_ROUND (I_CLIENT VARCHAR(64), I_GAME_ID BIGINT, I_CREDITS BIGINT, I_LANG_ID INTEGER,
                                       I_ROUND_KEY VARCHAR(255))
RETURNS (RESULT INTEGER)
AS
BEGIN
  SELECT RESULT FROM C_REG(:I_CLIENT, :I_GAME_ID, :I_CREDITS, :I_LANG_ID) INTO :RESULT;
  IF (RESULT IN (0, 1)) THEN
    UPDATE GAME_CLIENTS SET ROUND_KEY = :I_ROUND_KEY
      WHERE GAME_ID = :I_GAME_ID AND CLIENT_IP = :I_CLIENT;
  SUSPEND;
END^

SET TERM ; ^

COMMIT;
